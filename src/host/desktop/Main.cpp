// Velmorante: a self-running real-time audiovisual show, on the desktop.
#include "base/DataFiles.h"
#include "host/desktop/InstalledData.h"
#include "host/desktop/Process.h"
#include "show/App.h"

int main(int argc, char** argv) {
    openMissingStandardDescriptors();
    catchStopSignals();
    setInstalledDataFolder(installedDataFolder());
    return runShow(argc, argv);
}
