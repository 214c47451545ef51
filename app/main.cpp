/*
 * Passes the arguments to RunCli and returns its result as the exit status.
 */
#include "app/Cli.h"

int main(int argc, char** argv) { return islet::app::RunCli(argc, argv); }
