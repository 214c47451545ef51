#include "engine/core/Terminal.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <unistd.h>

#include <cstdio>
#endif

namespace islet {

bool StdoutIsTerminal() {
#ifdef __EMSCRIPTEN__
  // emscripten's standard output is always its own terminal device; under node the process
  // knows what it really is, and a page has none.
  return EM_ASM_INT({ return typeof process !== 'undefined' && process.stdout && process.stdout.isTTY ? 1 : 0; });
#else
  return isatty(fileno(stdout));
#endif
}

}  // namespace islet
