// The dissolving texts' particles, prepared in the off-screen target.
#include "objects/TextParticles.h"

#include <GL/glew.h>

#include "gpu/OffscreenFramebuffer.h"
#include "objects/Text.h"

void prepareTextParticles(Text& first, const std::vector<Text*>& further) {
    bindOffscreenTarget();
    first.drawText();
    first.drawText();
    first.prepareParticles();
    // Cleared before each further text, so no text samples another's glyphs.
    for (Text* text : further) {
        glClear(GL_COLOR_BUFFER_BIT);
        text->drawText();
        text->prepareParticles();
    }
    bindDefaultFramebuffer();
}
