// The 25 feature points of the cellular backdrop: each spirals around the
// centre of its cell of a 5 x 5 grid in the unit square, out and back again.
#pragma once

#include <array>

#include "routes/Route.h"

struct OrbitTable {
    static constexpr int kSide = 5;
    static constexpr int kCount = kSide * kSide;
    // One step below the float nearest to 3.482 s: the time of one turn.
    static constexpr float kTurnSeconds = 3.4819998741149902f;

    // Random start angle and direction per point (two draws each, row by row).
    void initOrbits();
    // Moves every point; a finished turn is replaced by the opposite one.
    void updateOrbits();

    std::array<Route, kCount> orbitRoutes{};
    std::array<float, kCount> orbitX{};
    std::array<float, kCount> orbitY{};

private:
    void place(int row, int column);
};
