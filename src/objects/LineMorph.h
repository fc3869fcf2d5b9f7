// Line morphing without GL: transformers that fly one line onto another and
// the sequence that holds each figure, then morphs it into the next.
#pragma once

#include <memory>
#include <vector>

#include "objects/LineGenerator.h"
#include "routes/Route.h"

class Line2LineTransformer {
public:
    Line2LineTransformer() = default;
    virtual ~Line2LineTransformer() = default;
    Line2LineTransformer(const Line2LineTransformer&) = delete;
    Line2LineTransformer& operator=(const Line2LineTransformer&) = delete;

    virtual void start();
    virtual void update() = 0;

    Line line;  // zero until started / updated
    Route routeA;
    Route routeB;
};

// Moves both end points in straight lines, pairing them the shorter way.
class Line2LineTransformerLinear : public Line2LineTransformer {
public:
    Line2LineTransformerLinear(float duration, const Line& source, const Line& target);
    // Copies the routes' current points: zero until the first update.
    void start() override;
    void update() override;
};

// Moves the start point while turning and stretching the line; no angle wrap.
class Line2LineTransformerPolar : public Line2LineTransformer {
public:
    Line2LineTransformerPolar(float duration, const Line& source, const Line& target);
    void update() override;
};

// 0 .. count-1 in the order rand() first draws them.
std::vector<int> randomPermutation(int count);

class MorphSequence {
public:
    // generators: not owned, at least one, line counts never decreasing.
    MorphSequence(std::vector<LineGenerator*> generators, int morphKind, float holdRatio, float totalTime);

    // Picks the held figure or runs / starts the morph of this moment.
    void advance();

    std::vector<Line> currentLines;
    TimePoint startTime = 0;
    std::vector<LineGenerator*> generators;
    std::vector<std::unique_ptr<Line2LineTransformer>> transformers;
    int morphKind;
    float holdTime;
    float morphTime;
    int figureCount;
    bool morphing = false;

private:
    void startMorph(int from);
};
