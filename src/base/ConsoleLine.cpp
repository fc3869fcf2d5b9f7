// The console line that the build's dots leave unfinished.
#include "base/ConsoleLine.h"

#include <iostream>

namespace {
bool lineOpen = false;
}  // namespace

void markConsoleLineOpen() { lineOpen = true; }

void freshConsoleLine() {
    if (lineOpen) {
        std::cout << '\n';
        lineOpen = false;
    }
}
