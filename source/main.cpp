// Process entry.
#include "shell/ApplicationMain.h"

// Passes the arguments to ApplicationMain::run, whose result becomes the exit code.
int main(int argc, char** argv) { return ApplicationMain::run(argc, argv); }
