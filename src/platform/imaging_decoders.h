// What the system's imaging component can decode: the file endings each of its decoders declares.
#pragma once

#include <string>
#include <vector>

namespace vantor::platform {

// One entry per decoder, as the decoder declares its endings (".jpg,.jpeg,.jfif"). Asked of the
// system once per process; empty when the imaging component cannot be reached.
const std::vector<std::string>& DeclaredDecoderEndings();

}  // namespace vantor::platform
