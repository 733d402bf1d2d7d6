// Every top-level window of the Wine session (hidden ones too), with or without its child
// controls, as JSON.
#pragma once

#include <string>

namespace vantor::probe {

std::string TopLevelWindowsAsJson(bool withChildren);

}  // namespace vantor::probe
