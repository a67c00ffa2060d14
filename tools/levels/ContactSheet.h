#pragma once

#include <string>

namespace levels {

// One picture of all sixteen levels, four by four, each as the program draws it on a 9:20
// screen (aspect 0.45, the narrowest supported) one second into the level. False (and a line on
// standard error) when it cannot be drawn or written.
bool writeContactSheet(const std::string& path);

}  // namespace levels
