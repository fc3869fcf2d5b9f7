// The browser has no files to watch: its page refuses --watch as a
// parameter it does not know, so nothing asks for these.
#include "host/Host.h"

bool hostWatchFile(const std::string&) { return false; }

std::vector<std::string> hostSavedFiles() { return {}; }
