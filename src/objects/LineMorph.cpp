// Line morphing without GL: transformers and the hold / morph sequence.
#include "objects/LineMorph.h"

#include <algorithm>
#include <cmath>

#include "base/Random.h"

namespace {
Vec3 lifted(Vec2 p) { return Vec3(p.x, p.y, 0.0f); }

float squaredDistance(Vec2 a, Vec2 b) {
    const Vec2 d = b - a;
    return d.x * d.x + d.y * d.y;
}

float lineLength(const Line& l) {
    const double dx = static_cast<double>(l.end.x) - l.start.x;
    const double dy = static_cast<double>(l.end.y) - l.start.y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

// The angle lies between -pi and pi; a line of no length gives 0.
float lineAngle(const Line& l) {
    const double dx = static_cast<double>(l.end.x) - l.start.x;
    const double dy = static_cast<double>(l.end.y) - l.start.y;
    return static_cast<float>(std::atan2(dy, dx));
}
}  // namespace

void Line2LineTransformer::start() {
    routeA.startTime = now();
    routeB.startTime = now();
}

// Pairs the ends so that the summed squared distances are smaller, a tie going to the crossed
// pairing. From (0,0)-(1,0) to (1,1)-(0,1), straight is 4 and crossed 2, so start moves to the
// target's end and the line arrives reversed.
Line2LineTransformerLinear::Line2LineTransformerLinear(float duration, const Line& s, const Line& t) {
    const float straight = squaredDistance(s.start, t.start) + squaredDistance(s.end, t.end);
    const float crossed = squaredDistance(s.start, t.end) + squaredDistance(s.end, t.start);
    const Vec3 zero(0.0f);
    if (crossed > straight) {
        routeA = Route(lifted(s.start), lifted(t.start), zero, zero, duration);
        routeB = Route(lifted(s.end), lifted(t.end), zero, zero, duration);
    } else {
        routeA = Route(lifted(s.start), lifted(t.end), zero, zero, duration);
        routeB = Route(lifted(s.end), lifted(t.start), zero, zero, duration);
    }
}

// Fills line from the routes at once, because startMorph copies it before the first update.
void Line2LineTransformerLinear::start() {
    Line2LineTransformer::start();
    line.start = Vec2(routeA.current.x, routeA.current.y);
    line.end = Vec2(routeB.current.x, routeB.current.y);
}

void Line2LineTransformerLinear::update() {
    routeA.update();
    routeB.update();
    line.start = Vec2(routeA.current.x, routeA.current.y);
    line.end = Vec2(routeB.current.x, routeB.current.y);
}

// routeA carries no position here: its x is the line's length and its y the angle. routeB moves
// the start point, and update rebuilds the end from both.
Line2LineTransformerPolar::Line2LineTransformerPolar(float duration, const Line& s, const Line& t) {
    const Vec3 zero(0.0f);
    routeA = Route(Vec3(lineLength(s), lineAngle(s), 0.0f), Vec3(lineLength(t), lineAngle(t), 0.0f), zero, zero,
                   duration);
    routeB = Route(lifted(s.start), lifted(t.start), zero, zero, duration);
}

void Line2LineTransformerPolar::update() {
    routeA.update();
    routeB.update();
    const float length = routeA.current.x;
    const float angle = routeA.current.y;
    line.start = Vec2(routeB.current.x, routeB.current.y);
    // Start (1, 1), length 2 and angle pi/2 give the end (1, 3).
    line.end = line.start + length * Vec2(std::cos(angle), std::sin(angle));
}

// Draws numbers and drops repeats until each of 0 .. count-1 has come up: draws 1, 1, 0, 2 for
// count 3 give 1, 0, 2. The number of draws is not fixed and grows faster than count.
std::vector<int> randomPermutation(int count) {
    std::vector<int> order;
    if (count <= 0) return order;
    std::vector<bool> drawn(static_cast<std::size_t>(count), false);
    order.reserve(static_cast<std::size_t>(count));
    while (static_cast<int>(order.size()) < count) {
        const int k = randShow() % count;
        if (!drawn[k]) {
            drawn[k] = true;
            order.push_back(k);
        }
    }
    return order;
}

// Time is cut into 2n - 1 slots, for n holds and the n - 1 morphs between them. Three figures, 10
// s and a ratio of 1 give holds and morphs of 2 s; a ratio of 0.5 shortens only the holds, to 1 s.
// holdRatio must not be 0, as morphTime is found by dividing by it.
MorphSequence::MorphSequence(std::vector<LineGenerator*> generators_, int morphKind_, float holdRatio,
                             float totalTime)
    : generators(std::move(generators_)), morphKind(morphKind_) {
    figureCount = static_cast<int>(generators.size());
    holdTime = totalTime * holdRatio / static_cast<float>(2 * figureCount - 1);
    morphTime = holdTime / holdRatio;
}

// The clock alone decides the phase: each period is a hold of figure k, then its morph to k + 1.
// With a hold of 1 s and a morph of 2 s, t = 4.2 gives k = 1 and m = 1.2, which is 0.2 s into the
// morph from figure 1 to 2.
void MorphSequence::advance() {
    if (figureCount == 0) return;
    const float t = elapsedSeconds(startTime);
    const float period = morphTime + holdTime;
    const int k = static_cast<int>(std::floor(t / period));
    const float m = t - static_cast<float>(k) * period;
    const int f = std::max(k, 0);

    if (m < holdTime) {
        // Clearing the flag lets the next morph phase call startMorph again. Copying the figure
        // also replaces the morphed lines by its exact ones, and past the end the last figure
        // stays.
        morphing = false;
        currentLines = generators[std::min(f, figureCount - 1)]->lines;
        return;
    }
    if (!morphing) {
        // A frame more than 0.3 s late skips the morph; the last figure stays.
        if (f < figureCount - 1 && m - holdTime < 0.3f) startMorph(f);
        return;
    }
    // transformers[i] drives currentLines[i]; target lines that startMorph added behind them stay
    // as they are.
    for (std::size_t i = 0; i < transformers.size(); ++i) {
        transformers[i]->update();
        currentLines[i] = transformers[i]->line;
    }
}

// Needs a figure after from, which advance checks before calling.
void MorphSequence::startMorph(int from) {
    morphing = true;
    const std::vector<Line> source = generators[from]->lines;
    const std::vector<Line> target = generators[from + 1]->lines;
    transformers.clear();
    currentLines.clear();
    // An empty target would make the modulo below divide by zero. morphing is already set, so
    // nothing is drawn until the next hold.
    if (target.empty()) return;

    srandFromCalendar();
    const std::vector<int> p = randomPermutation(static_cast<int>(source.size()));
    for (std::size_t i = 0; i < source.size(); ++i) {
        // A figure with fewer lines than its source would be read past its end:
        // the extra source lines share target lines instead.
        const Line& goal = target[static_cast<std::size_t>(p[i]) % target.size()];
        std::unique_ptr<Line2LineTransformer> t;
        if (morphKind == 1) {
            t = std::make_unique<Line2LineTransformerPolar>(morphTime, source[i], goal);
        } else {
            t = std::make_unique<Line2LineTransformerLinear>(morphTime, source[i], goal);
        }
        t->start();
        currentLines.push_back(t->line);
        transformers.push_back(std::move(t));
    }
    // Target lines beyond the source's count have no partner and appear in place at once: 2 source
    // and 5 target lines morph to targets 0 and 1 and add 2, 3 and 4.
    for (std::size_t i = source.size(); i < target.size(); ++i) currentLines.push_back(target[i]);
}
