// The browser's heap is one block of the program's memory that only grows:
// there is nothing to hand back while the show plays.
#include "base/IdleMemory.h"

void releaseIdleMemory() {}

void releaseIdleMemoryWhilePlaying() {}

void keepLargeBlocksApart() {}
