// Handing memory the show no longer uses back to the system while it plays.
#pragma once

// The allocator keeps the pages of freed blocks (a scene's temporary images,
// the driver's copies of uploaded data) for reuse; the show's peaks come in
// bursts (building, a scene's first frames), so between them those pages are
// returned. Call between frames: after a scene is built, after the first
// frame, and once a second while the show plays (the driver's per-frame
// memory, such as the binning of the terrain's triangles, leaves free pages
// behind as the picture moves). Each backend implements these for its own
// allocator; where it offers no such call they do nothing.
void releaseIdleMemory();

// As releaseIdleMemory, for the trims while a scene plays: only once more
// lies free than the allocator keeps at the top of the heap anyway
// (keepLargeBlocksApart). What the driver frees and takes again every frame
// stays: returned, it would only be faulted back in by the next frame, which
// would run late for it.
void releaseIdleMemoryWhilePlaying();

// Large blocks (images, vertex data, the driver's texture and buffer
// storage) get pages of their own, returned to the system when freed,
// unless a free block inside the heap already fits them. By
// default the allocator raises that size limit each time such a block is
// freed, so later large blocks come from the heap instead, where one
// long-lived neighbour keeps the pages of all the short-lived ones below it
// resident. The free top of the heap, though, stays for reuse between
// frames (releaseIdleMemory returns it): giving it back whenever it passes
// the allocator's small default costs a trim and a regrowth every frame.
// Call once, before the first allocation that matters.
void keepLargeBlocksApart();
