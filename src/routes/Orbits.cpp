// The 25 feature points of the cellular backdrop.
#include "routes/Orbits.h"

#include <cmath>

#include "base/Random.h"

namespace {
// Drives 25 points along spirals, each a Route whose current holds the radius in x and the angle
// in y. initOrbits gives every point its first turn; updateOrbits advances the routes and starts
// the next turn when one ends. Both go through place, which turns the polar values into orbitX and
// orbitY.
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
}  // namespace

// Row 1, column 2 is index 7 with its centre at (0.5, 0.3); a radius of at most 0.1 keeps the
// point within its 0.2-wide cell.
void OrbitTable::place(int row, int column) {
    const int k = kSide * row + column;
    const Vec3& c = orbitRoutes[k].current;
    orbitX[k] = static_cast<float>(std::cos(static_cast<double>(c.y)) * c.x + (0.1 + 0.2 * column));
    orbitY[k] = static_cast<float>(std::sin(static_cast<double>(c.y)) * c.x + (0.1 + 0.2 * row));
}

void OrbitTable::initOrbits() {
    const Vec3 zero(0.0f);
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            const int k = kSide * row + column;
            const float a0 = static_cast<float>(static_cast<double>(randomFraction()) * kPi);
            const bool grows = (randShow() % 2) == 1;
            const float a1 = static_cast<float>(grows ? a0 + kTwoPi : a0 - kTwoPi);
            const float r0 = grows ? 0.0f : 0.1f;
            const float r1 = grows ? 0.1f : 0.0f;
            orbitRoutes[k] = Route(Vec3(r0, a0, 0.0f), Vec3(r1, a1, 0.0f), zero, zero, kTurnSeconds);
            orbitRoutes[k].startTime = now();
            place(row, column);
        }
    }
}

void OrbitTable::updateOrbits() {
    const Vec3 zero(0.0f);
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            const int k = kSide * row + column;
            Route& route = orbitRoutes[k];
            route.update();
            place(row, column);
            if (elapsedSeconds(route.startTime) > route.duration) {
                const Vec3 c = route.current;
                // The route has already snapped to its end, so the radius is 0 or 0.1 and 0.02
                // tells them apart. Turning the angle back by one turn retraces the same spiral,
                // so it does not grow turn after turn.
                const Vec3 next = c.x > 0.02f
                                      ? Vec3(0.0f, static_cast<float>(c.y - kTwoPi), 0.0f)
                                      : Vec3(0.1f, static_cast<float>(c.y + kTwoPi), 0.0f);
                route = Route(Vec3(c.x, c.y, 0.0f), next, zero, zero, kTurnSeconds);
                route.startTime = now();
            }
        }
    }
}
