// Handing memory the show no longer uses back to the system while it plays.
#pragma once

// The allocator keeps the pages of freed blocks (a scene's temporary images,
// the driver's copies of uploaded data) for reuse; the show's peaks come in
// bursts (building, a scene's first frames), so between them those pages are
// returned. Call between frames: after a scene is built, after the first
// frame and when a scene starts. Does nothing where the allocator offers no
// such call.
void releaseIdleMemory();
