// The opening scene's lighting program: Phong lighting whose three terms are
// modulated by one texture, compiled from the texts below.
#pragma once

extern const char* const kLightingVertexShader;
extern const char* const kLightingFragmentShader;
