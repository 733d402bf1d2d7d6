// The full-screen show window's entry point on Windows.
#pragma once

#include <windows.h>

#include <memory>

#include "pictures/picture_loader.h"
#include "saver/show_parts.h"

namespace vantor::saver {

// Loads the show window on the program's state (which must outlive it); the show then runs on
// its events. endProgram ends the process at once and does not return. `decoder`: the show's
// picture decoder when the caller started it early (its first decoding child may then be up
// already); without one the show makes its own.
void LoadSaverWindow(HINSTANCE instance, const ShowState& state, void (*endProgram)(),
                     std::unique_ptr<pictures::PictureDecoder> decoder = nullptr);

}  // namespace vantor::saver
