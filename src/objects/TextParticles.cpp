// The dissolving texts' particles, prepared from their glyphs.
#include "objects/TextParticles.h"

#include "objects/Text.h"

void prepareTextParticles(Text& first, const std::vector<Text*>& further) {
    first.prepareParticles();
    for (Text* text : further) text->prepareParticles();
}
