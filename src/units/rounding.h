// Rounding to the nearest integer with halves to even, the one rounding of every conversion in
// the program (settings numbers, twips and pixels, disc positions, window animation). It does not
// read the floating-point environment, so it gives the same result whatever the rounding mode.
#pragma once

#include <cstdint>
#include <optional>

namespace vantor::units {

// The nearest integer as a double; NaN and infinities come back unchanged.
double RoundHalfEven(double v);

// The same as a 32-bit integer; nothing when the value is not finite or the result leaves 32 bits.
std::optional<std::int32_t> RoundHalfEvenToInt32(double v);

// numerator / denominator rounded to the nearest integer, halves to even, in exact integer
// arithmetic (either sign); a zero denominator gives 0.
std::int64_t DivideRoundingHalfEven(std::int64_t numerator, std::int64_t denominator);

}  // namespace vantor::units
