// The dissolving texts' particles, prepared at build time: each text samples
// its own glyph pixels, as if drawn alone into a cleared target.
#pragma once

#include <vector>

class Text;

// Lets each text sample its own glyph pixels for its dissolve particles. The
// texts must already have their final position, colour, dissolve share and
// lifetime.
void prepareTextParticles(Text& first, const std::vector<Text*>& further);
