// Velmorante: a self-running real-time audiovisual show, on the desktop.
#include "host/desktop/Process.h"
#include "scenes/SceneTable.h"
#include "show/App.h"

int main(int argc, char** argv) {
    openMissingStandardDescriptors();
    catchStopSignals();
    return runShow(argc, argv, showScenes());
}
