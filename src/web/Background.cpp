// The browser runs the show on one thread (a worker thread would need
// cross-origin isolation, which a plain static host does not give). Posted
// work is dropped here: whoever takes its result finds it not yet begun and
// works it out on the spot, in the same order the build asks for it.
#include "base/Background.h"

namespace background {
void post(std::function<void()>) {}
}  // namespace background
