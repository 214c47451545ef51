#pragma once

namespace islet::app {

// `islet sim`: the whole game headless at a fixed step. Returns the exit status.
int RunSimCommand(int argc, char** argv);
// `islet` / `islet play`: the game headless in real time until interrupted.
int RunPlayCommand(int argc, char** argv);

}  // namespace islet::app
