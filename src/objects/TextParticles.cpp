// The dissolving texts' particles, prepared from their glyphs.
#include "objects/TextParticles.h"

#include "host/Host.h"
#include "objects/Text.h"

void prepareTextParticles(Text& first, const std::vector<Text*>& further) {
    // Asked once: each question is a round trip to the window system.
    const int width = hostWindowWidth();
    const int height = hostWindowHeight();
    first.prepareParticles(width, height);
    for (Text* text : further) text->prepareParticles(width, height);
}
