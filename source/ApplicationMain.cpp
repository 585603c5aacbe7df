// Program entry (start-up is filled in by the application shell).
#include "ApplicationMain.h"

#include "core/Trace.h"

int ApplicationMain::run(int, char**) {
    trace("Quavertide: the application shell is not built yet");
    return 0;
}
