// The folder of the running executable, where the Windows program's data
// files lie beside it (an unzipped folder works wherever it is put).
#pragma once

#include <string>

// As UTF-8; "" when the executable's own path cannot be read.
std::string executableFolder();
