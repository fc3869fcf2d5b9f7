// The dissolving texts' particles, prepared at build time: each text is drawn
// alone into the off-screen target and samples its own glyph pixels there.
#pragma once

#include <vector>

class Text;

// Draws each text alone into the off-screen target and lets it sample its
// own glyph pixels for its dissolve particles; the window's framebuffer is
// bound again afterwards. The texts must already have their final position,
// colour, dissolve share and lifetime.
void prepareTextParticles(Text& first, const std::vector<Text*>& further);
