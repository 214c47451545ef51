#include "app/Cli.h"

#include <cstdio>

namespace islet::app {

int RunCli(int, char**) {
  std::puts("islet");
  return 0;
}

}  // namespace islet::app
