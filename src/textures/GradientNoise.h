// 2-D gradient noise on the integer lattice: hashed gradient directions,
// blended linearly (no fade curve). Pure; no tables.
#pragma once

#include "base/Math.h"

// The unit gradient of lattice corner (i, j), from an integer hash.
Vec2 latticeGradient(int i, int j);

// 0 on every lattice point, within about +-0.71 elsewhere; defined for all
// finite x, y.
float gradientNoise(float x, float y);
