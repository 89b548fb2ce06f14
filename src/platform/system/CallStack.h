#pragma once

#include <string>

namespace engine {

// The calls that lead here, innermost first, one a line: the function's name where the module
// exports it, else the module and the offset into it (which addr2line turns into a source line).
// `skip` leaves out that many innermost calls besides this one. Empty where none can be had.
std::string CallStack(int skip = 0);

}  // namespace engine
