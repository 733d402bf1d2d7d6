// The walk behind a show that started from the kept picture list: the program started again by
// itself with a private command line, in a process of its own, so that the show never holds the
// walk's list beside its own. It walks the folder of the settings, and when it finds another
// list than the kept one it writes the new one and ends with kRenewedExitCode.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vantor::app {

inline constexpr std::string_view kRenewalArguments = "/renew-picture-list";
inline constexpr unsigned kRenewedExitCode = 3;

// Starts the walk below the show's priority; the answer tells, once, that it has ended with a
// new list kept (false until then, and always where the walk could not start).
std::function<bool()> StartPictureListRenewal();

// The walk's own process: what it ends with.
unsigned RunPictureListRenewal(const std::string& programFolder);

}  // namespace vantor::app
