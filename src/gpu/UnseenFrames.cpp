// Frames played but not drawn: the draw forms all look here first.
#include "gpu/Draw.h"

namespace draw {
namespace {
bool unseen = false;
}  // namespace

void beginUnseenFrames() {
    unseen = true;
    glEnable(GL_RASTERIZER_DISCARD);
}

void endUnseenFrames() {
    unseen = false;
    glDisable(GL_RASTERIZER_DISCARD);
}

bool framesUnseen() { return unseen; }

void drawArrays(GLenum mode, int firstVertex, int vertexCount) {
    if (!unseen) glDrawArrays(mode, firstVertex, vertexCount);
}

}  // namespace draw
