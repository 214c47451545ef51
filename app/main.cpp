#include "app/Cli.h"

#if defined(__SANITIZE_ADDRESS__)
// What the window module's libraries keep to the end (the session bus library's buffer, Mesa's
// software driver's screen): the sanitizer reads the program's suppressions only.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:swrast_dri.so\n"; }
#endif

int main(int argc, char** argv) { return islet::app::RunCli(argc, argv); }
