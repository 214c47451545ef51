#pragma once
#include <initializer_list>
#include <string>

namespace islet::client {

// Compiles and links a GLSL ES 1.00 program, binding the attributes to locations 0, 1, ... in
// the order given. Returns the program, or 0 with `error` holding the compiler's log. Needs a
// current context.
unsigned LinkProgram(const char* vertex, const char* fragment, std::initializer_list<const char*> attributes,
                     std::string& error);

}  // namespace islet::client
