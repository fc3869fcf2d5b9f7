// The C runtime's heap on Windows: its large blocks already get pages of
// their own from the system, so only the free pages of small ones are worth
// handing back, and only between the build's bursts.
#include "base/IdleMemory.h"

#include <malloc.h>

void releaseIdleMemory() { _heapmin(); }

// Returned while a scene plays, the pages would only be taken again by the
// next frame.
void releaseIdleMemoryWhilePlaying() {}

void keepLargeBlocksApart() {}
