#pragma once

#include <string>

namespace rt {

// Hands a link to the system, which opens it in its browser or store application. A headless
// run opens nothing. False when nothing was opened.
bool openUrl(const std::string& url);

}  // namespace rt
