#pragma once

namespace islet {

// Whether standard output is a terminal a person watches (not a pipe or a file).
bool StdoutIsTerminal();

}  // namespace islet
