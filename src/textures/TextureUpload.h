// Turning a texture generator's pixels into a GL texture: the one upload
// recipe every textured object uses.
#pragma once

#include <cstdint>

#include "gpu/GlNames.h"
#include "textures/TextureGenerator.h"

// A new texture, bound to GL_TEXTURE_2D, repeating in S and T, linear filters.
GlTexture makeRepeatingTexture();

// Uploads width x height RGBA pixels (or nothing, for null) to `level` of the
// bound texture as RGB: the alpha is dropped here, since WebGL 2 stores RGB
// texels only from RGB data, where the desktop also took RGBA.
void uploadRgbaLevel(int level, int width, int height, const std::uint8_t* rgba);

// Uploads the generated pixels to level 0 of the bound texture (stored as
// RGB, alpha dropped). Level 0 only: these textures minify without a mipmap
// filter, so lower levels would never be sampled, only held in memory.
void uploadPixels(const TextureGenerator& generator);

// The whole recipe: make and bind the texture, generate, upload. The
// generator is the caller's to discard afterwards.
GlTexture makeGeneratedTexture(TextureGenerator& generator);

// The same for a generator whose pixels are already generated.
GlTexture makeUploadedTexture(const TextureGenerator& generated);
