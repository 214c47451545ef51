#pragma once

namespace islet::app {

// `islet state [--data-dir DIR]`: prints every key of the save store with its value as one
// JSON object sorted by key, reading the store without changing it. Returns the exit status:
// 0, 1 when the store cannot be read, 2 for a bad command line.
int RunStateCommand(int argc, char** argv);

}  // namespace islet::app
