// The three tilings: counts per polygon type, the first snub triangles,
// extents, zero columns, and for 3.4.6.4 and 4.8.8 that the triangles cover
// the inside of the plane once, without gaps or overlaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "base/Random.h"
#include "objects/SnubSquarePlane.h"
#include "objects/Tiling.h"

namespace {
// Generates the tilings with an edge of 0.25 and checks their flat lists, in which three
// consecutive vertices make a triangle and polygonTypes runs in step with vertices. A Generated
// owns one finished tiling, and the helpers only read it. Coverage is tested in two independent
// ways: random points must lie in one triangle, and the angles meeting at each inner corner must
// have the expected share per polygon type.
struct Generated {
    // makeTiling returns null for an unknown kind and the result is used at once, so kind must be
    // 0, 1 or 2.
    Generated(int kind, int columns) : tiling(makeTiling(kind, columns, 0.25f)) { tiling->generate(); }
    std::size_t triangles() const { return tiling->vertices.size() / 3; }
    std::map<int, int> trianglesPerType() const {
        std::map<int, int> count;
        // Types are stored per vertex, so the first corner of each triple speaks for its triangle.
        for (std::size_t i = 0; i < tiling->polygonTypes.size(); i += 3) ++count[tiling->polygonTypes[i]];
        return count;
    }
    std::unique_ptr<Tiling> tiling;
};

void expectCorners(const Tiling& t, std::size_t triangle, std::array<Vec2, 3> expected) {
    for (int k = 0; k < 3; ++k) {
        // 5e-5 is half a unit of the fourth decimal, the precision of the expected values. The
        // order of the corners is compared too.
        EXPECT_NEAR(t.vertices[triangle * 3 + k].x, expected[k].x, 5e-5f) << "triangle " << triangle << " corner " << k;
        EXPECT_NEAR(t.vertices[triangle * 3 + k].y, expected[k].y, 5e-5f) << "triangle " << triangle << " corner " << k;
    }
}

// Twice the signed area of the triangle o, a, b, positive when it turns counter-clockwise: (0,0),
// (1,0), (0,1) gives 1.
double cross(Vec2 o, Vec2 a, Vec2 b) {
    return static_cast<double>(a.x - o.x) * (b.y - o.y) - static_cast<double>(a.y - o.y) * (b.x - o.x);
}

// How many triangles hold p: `inner` counts those holding it with a margin
// (an overlap shows as 2), `outer` those within the margin (a gap shows as 0).
struct Coverage {
    explicit Coverage(const Tiling& t) : tiling(t) {
        for (std::size_t i = 0; i < t.vertices.size(); i += 3) {
            float lo = std::min({t.vertices[i].x, t.vertices[i + 1].x, t.vertices[i + 2].x});
            float hi = std::max({t.vertices[i].x, t.vertices[i + 1].x, t.vertices[i + 2].x});
            // A triangle is entered in every strip its x range touches, so count() can look in the
            // point's own strip alone. One from x = 0.2 to 0.6 goes into strips 0, 1 and 2.
            for (int b = bucket(lo); b <= bucket(hi); ++b) buckets[b].push_back(i);
        }
    }
    // Strips are 0.25 wide. floor keeps them equal across zero: x = -0.1 belongs to strip -1,
    // where a plain cast would put it in strip 0.
    static int bucket(float x) { return static_cast<int>(std::floor(x * 4.0f)); }
    std::pair<int, int> count(Vec2 p) const {
        int inner = 0, outer = 0;
        const auto it = buckets.find(bucket(p.x));
        if (it == buckets.end()) return {0, 0};
        for (std::size_t i : it->second) {
            const Vec2 a = tiling.vertices[i], b = tiling.vertices[i + 1], c = tiling.vertices[i + 2];
            const double twice = cross(a, b, c);
            // Triangles may turn either way; the first snub triangle is clockwise, with about
            // -0.054 here. The sign makes distances positive inside for both.
            const double sign = twice > 0 ? 1.0 : -1.0;
            // Signed distances of p from the three sides, positive inside.
            double least = 1e9;
            for (auto [u, v] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
                const double len = std::hypot(v.x - u.x, v.y - u.y);
                // Twice the area over the length of the side is the distance of p from that side.
                // The smallest of the three decides, as it turns negative once p is outside any
                // side.
                least = std::min(least, sign * cross(u, v, p) / len);
            }
            // A point on a shared side is within the margin of both neighbours: outer counts both
            // and inner neither, so rounding there is reported neither as a gap nor as an overlap.
            if (least > 1e-4) ++inner;
            if (least > -1e-4) ++outer;
        }
        return {inner, outer};
    }
    const Tiling& tiling;
    std::map<int, std::vector<std::size_t>> buckets;
};

void expectCoveredOnce(const Tiling& t, Vec2 lo, Vec2 hi) {
    const Coverage coverage(t);
    // A fixed seed gives the same sample points on every run, so a failure can be repeated.
    srandShow(4346);
    int gaps = 0, overlaps = 0;
    for (int i = 0; i < 20000; ++i) {
        const Vec2 p(lo.x + (hi.x - lo.x) * randomFraction(), lo.y + (hi.y - lo.y) * randomFraction());
        const auto [inner, outer] = coverage.count(p);
        gaps += outer == 0 ? 1 : 0;
        overlaps += inner > 1 ? 1 : 0;
    }
    EXPECT_EQ(gaps, 0);
    EXPECT_EQ(overlaps, 0);
}

// Angle each polygon type has at every corner inside the box, in units of pi.
std::map<std::pair<long, long>, std::map<int, double>> anglesAtVertices(const Tiling& t, Vec2 lo, Vec2 hi) {
    std::map<std::pair<long, long>, std::map<int, double>> at;
    for (std::size_t i = 0; i < t.vertices.size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
            const Vec2 p = t.vertices[i + k];
            // The test is per corner, not per triangle, so a corner in the box gets the angles of
            // all triangles around it, even those reaching outside.
            if (p.x < lo.x || p.x > hi.x || p.y < lo.y || p.y > hi.y) continue;
            const Vec2 u = t.vertices[i + (k + 1) % 3] - p, v = t.vertices[i + (k + 2) % 3] - p;
            // Rounding can push the cosine slightly past 1, for which acos would return NaN.
            const double angle = std::acos(std::clamp(glm::dot(u, v) / (glm::length(u) * glm::length(v)), -1.0f, 1.0f));
            // Keys in thousandths bring together corners that differ in their last bits. Triangles
            // cut from one polygon share its type, so their angles add up to that of the whole
            // polygon.
            at[{std::lround(p.x * 1000), std::lround(p.y * 1000)}][t.polygonTypes[i]] += angle / std::numbers::pi;
        }
    }
    return at;
}
}  // namespace

TEST(Tiling, CountsPerPolygonTypeOfTheTitlePlanes) {
    struct Case {
        int kind, columns;
        std::size_t triangles;
        std::map<int, int> perType;
    };
    // The counts of each row add up to its triangles, and the three rows to 20800 triangles, or
    // 62400 vertices. Comparing whole maps also catches a type that should not occur.
    const Case cases[] = {
        {0, 40, 4000, {{0, 800}, {1, 800}, {2, 800}, {3, 1600}}},
        {1, 30, 7200, {{0, 2400}, {2, 3600}, {3, 1200}}},
        {2, 30, 9600, {{0, 3600}, {3, 3600}, {4, 2400}}},
    };
    std::size_t total = 0;
    for (const Case& c : cases) {
        const Generated g(c.kind, c.columns);
        EXPECT_EQ(g.triangles(), c.triangles) << "kind " << c.kind;
        EXPECT_EQ(g.tiling->polygonTypes.size(), g.tiling->vertices.size());
        EXPECT_EQ(g.trianglesPerType(), c.perType) << "kind " << c.kind;
        total += g.tiling->vertices.size();
    }
    EXPECT_EQ(total, 62400u);
}

TEST(Tiling, FirstSnubTrianglesToFourPlaces) {
    const Generated g(0, 40);
    const Tiling& t = *g.tiling;
    // 0.2165 is 0.25 * sqrt(3) / 2, the height of a triangle with edge 0.25. Triangles 0 and 1
    // share the upright edge at that x; triangles 2 and 3 are the halves of one square, cut along
    // the diagonal from the origin.
    expectCorners(t, 0, {Vec2(0, 0), Vec2(0.2165f, 0.125f), Vec2(0.2165f, -0.125f)});
    expectCorners(t, 1, {Vec2(0.4330f, 0), Vec2(0.2165f, -0.125f), Vec2(0.2165f, 0.125f)});
    expectCorners(t, 2, {Vec2(0, 0), Vec2(0.0915f, 0.3415f), Vec2(0.2165f, 0.125f)});
    expectCorners(t, 3, {Vec2(0, 0), Vec2(-0.125f, 0.2165f), Vec2(0.0915f, 0.3415f)});
    EXPECT_EQ(t.polygonTypes[0], 0);
    EXPECT_EQ(t.polygonTypes[3], 1);
    EXPECT_EQ(t.polygonTypes[6], 2);
    EXPECT_EQ(t.polygonTypes[9], 2);
}

TEST(Tiling, ExtentsInModelSpace) {
    struct Case {
        int kind, columns;
        float minX, maxX, minY, maxY;
    };
    // The planes grow right and down from the origin, and the small overhang comes from polygons
    // leaning over it: -0.125 and 0.342 of kind 0 are corners of the square in the test above.
    const Case cases[] = {
        {0, 40, -0.125f, 13.752f, -6.830f, 0.342f},
        {1, 30, -0.467f, 20.490f, -11.614f, 0.342f},
        {2, 30, -0.604f, 25.180f, -16.894f, 0.604f},
    };
    for (const Case& c : cases) {
        const Generated g(c.kind, c.columns);
        const auto& v = g.tiling->vertices;
        const auto [minX, maxX] = std::minmax_element(v.begin(), v.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
        const auto [minY, maxY] = std::minmax_element(v.begin(), v.end(), [](Vec2 a, Vec2 b) { return a.y < b.y; });
        EXPECT_NEAR(minX->x, c.minX, 1e-3f) << "kind " << c.kind;
        EXPECT_NEAR(maxX->x, c.maxX, 1e-3f) << "kind " << c.kind;
        EXPECT_NEAR(minY->y, c.minY, 1e-3f) << "kind " << c.kind;
        EXPECT_NEAR(maxY->y, c.maxY, 1e-3f) << "kind " << c.kind;
    }
}

TEST(Tiling, ZeroColumnsGiveNoVertices) {
    for (int kind : {0, 1, 2}) {
        const Generated g(kind, 0);
        EXPECT_TRUE(g.tiling->vertices.empty());
        EXPECT_TRUE(planeVertices(*g.tiling).empty());
    }
    EXPECT_EQ(makeTiling(3, 10, 0.25f), nullptr);
}

TEST(Tiling, PlaneVerticesCarryNormalAndTypeAsFloat) {
    const Generated g(2, 1);
    // Seven floats per vertex: x, y, z, three for the normal and the type. Position 5 is the
    // normal's z.
    const std::vector<float> v = planeVertices(*g.tiling);
    ASSERT_EQ(v.size(), g.tiling->vertices.size() * 7);
    for (std::size_t i = 0; i < g.tiling->vertices.size(); ++i) {
        EXPECT_EQ(v[i * 7], g.tiling->vertices[i].x);
        EXPECT_EQ(v[i * 7 + 2], 0.0f);
        EXPECT_EQ(v[i * 7 + 5], -1.0f);
        EXPECT_EQ(v[i * 7 + 6], static_cast<float>(g.tiling->polygonTypes[i]));
    }
}

TEST(Tiling, RhombitrihexagonalCoversItsInsideOnce) {
    const Generated g(1, 30);
    // The box stays well inside the extents, because at the ragged border missing neighbours would
    // count as gaps and leave angle sums short.
    expectCoveredOnce(*g.tiling, Vec2(2, -9.5f), Vec2(17, -1.5f));
    // Every inside corner: one hexagon (2/3 pi), two squares (pi), one triangle (1/3 pi).
    const auto angles = anglesAtVertices(*g.tiling, Vec2(2, -9.5f), Vec2(17, -1.5f));
    // Without this an empty map would let the loop below pass with nothing checked.
    EXPECT_GT(angles.size(), 1000u);
    for (const auto& [key, perType] : angles) {
        // at() throws when a type is missing at a corner, which fails the test as well. The three
        // angles add up to the full 2 pi.
        EXPECT_NEAR(perType.at(0), 2.0 / 3.0, 1e-3);
        EXPECT_NEAR(perType.at(2), 1.0, 1e-3);
        EXPECT_NEAR(perType.at(3), 1.0 / 3.0, 1e-3);
    }
}

TEST(Tiling, TruncatedSquareCoversItsInsideOnce) {
    const Generated g(2, 30);
    expectCoveredOnce(*g.tiling, Vec2(2, -14.5f), Vec2(22, -1.5f));
    // Every inside corner: two octagons (3/4 pi each) and one square (1/2 pi).
    const auto angles = anglesAtVertices(*g.tiling, Vec2(2, -14.5f), Vec2(22, -1.5f));
    EXPECT_GT(angles.size(), 1000u);
    for (const auto& [key, perType] : angles) {
        // The octagons carry two type numbers, and at() throws for an absent one, hence the
        // contains() checks before the sum.
        const double octagons = (perType.contains(0) ? perType.at(0) : 0.0) + (perType.contains(3) ? perType.at(3) : 0.0);
        EXPECT_NEAR(octagons, 1.5, 1e-3);
        EXPECT_NEAR(perType.at(4), 0.5, 1e-3);
        // Two octagons of the same family would also give the sum of 1.5, so one family is checked
        // by itself.
        EXPECT_NEAR(perType.at(0), 0.75, 1e-3);  // one octagon of each family
    }
}

TEST(Tiling, WeldingMakesNearbyCornersIdenticalAndLeavesOthers) {
    std::vector<Vec2> corners = {{0, 0}, {1e-5f, -1e-5f}, {1, 1}, {0.9999f, 1.0f}, {0.5f, 0}};
    // The earlier corner wins: corner 1 moves onto corner 0, which keeps its place. Corner 3 is
    // 1e-4 from corner 2, within the tolerance of 2.5e-4, while corner 4 is half a unit from its
    // nearest neighbour.
    weldCorners(corners, 2.5e-4f);
    EXPECT_EQ(corners[1], corners[0]);
    EXPECT_EQ(corners[3], corners[2]);
    EXPECT_EQ(corners[0], Vec2(0, 0));
    EXPECT_EQ(corners[4], Vec2(0.5f, 0));
}

TEST(Tiling, WeldedPlanesShareCornersExactly) {
    // Corners reached along different rotations differ in their last bits
    // until welded; afterwards two corners are the same or far apart.
    for (int kind : {0, 1, 2}) {
        const Generated g(kind, kind == 0 ? 40 : 30);
        std::vector<Vec2> corners = g.tiling->vertices;
        weldCorners(corners, 0.25e-3f);
        // Sorted by x, the inner loop below can stop at the first corner 0.01 further right
        // instead of comparing every pair.
        std::sort(corners.begin(), corners.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
        int nearMisses = 0;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            for (std::size_t j = i + 1; j < corners.size() && corners[j].x - corners[i].x < 0.01f; ++j) {
                const float d = glm::length(corners[j] - corners[i]);
                // Identical corners have d = 0 and distinct ones lie far beyond 0.01 with edges of
                // 0.25, so anything in between is a pair that welding missed.
                if (d > 0.0f && d < 0.01f) ++nearMisses;
            }
        }
        EXPECT_EQ(nearMisses, 0) << "kind " << kind;
        // Nothing moves further than the tolerance.
        std::vector<Vec2> welded = g.tiling->vertices;
        // Welded again from the unsorted list, since sorting broke the match between an index and
        // its original vertex.
        weldCorners(welded, 0.25e-3f);
        for (std::size_t i = 0; i < welded.size(); ++i) {
            // The factor leaves room for a shift of one tolerance on both axes, which is sqrt(2),
            // about 1.41 times as long.
            EXPECT_LE(glm::length(welded[i] - g.tiling->vertices[i]), 0.25e-3f * 1.5f);
        }
    }
}
