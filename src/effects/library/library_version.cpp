/*
 * Hands out a string literal, valid throughout the run; never free it.
 */
#include "effects/library/gpx_image.h"

namespace vantor::gpx {
const char* LibraryVersion() { return "1.0"; }
}  // namespace vantor::gpx
