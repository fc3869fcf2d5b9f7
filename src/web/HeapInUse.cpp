// The bytes the program's allocator has handed out and not had back, for
// the page's replay case and benchmark: after the same show, the same.
#include <emscripten.h>
#include <malloc.h>

extern "C" EMSCRIPTEN_KEEPALIVE int velmoranteHeapInUse() { return static_cast<int>(mallinfo().uordblks); }
