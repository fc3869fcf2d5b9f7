// Turning a texture generator's pixels into a GL texture: the one upload
// recipe every textured object uses.
#pragma once

#include "gpu/GlNames.h"
#include "textures/TextureGenerator.h"

// A new texture, bound to GL_TEXTURE_2D, repeating in S and T, linear filters.
GlTexture makeRepeatingTexture();

// Uploads the generated pixels to level 0 of the bound texture (stored as
// RGB, alpha dropped) and builds its mipmaps.
void uploadPixels(const TextureGenerator& generator);

// The whole recipe: make and bind the texture, generate, upload. The
// generator is the caller's to discard afterwards.
GlTexture makeGeneratedTexture(TextureGenerator& generator);

// The same for a generator whose pixels are already generated.
GlTexture makeUploadedTexture(const TextureGenerator& generated);
