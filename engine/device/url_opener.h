#pragma once

#include <string>

namespace engine {

// Opens a web address in the system's browser. Only http and https addresses
// are handed over: anything else (a file, a program's scheme) is refused.
bool OpenUrlInBrowser(const std::string& url);

}  // namespace engine
