#pragma once

namespace islet::app {

// The `islet` program: parses the command line and runs the chosen command. Returns the
// process exit status.
int RunCli(int argc, char** argv);

}  // namespace islet::app
