#pragma once

namespace zenta {

// Starts the program in the current working directory and runs it until the
// main window is closed.
int runApplication(int argc, char **argv);

} // namespace zenta
