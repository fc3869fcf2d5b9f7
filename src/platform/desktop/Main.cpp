// Velmorante: a self-running real-time audiovisual show, on the desktop.
#include "platform/desktop/Process.h"
#include "runtime/App.h"

int main(int argc, char** argv) {
    openMissingStandardDescriptors();
    catchStopSignals();
    return runShow(argc, argv);
}
