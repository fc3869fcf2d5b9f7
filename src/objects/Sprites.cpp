// A burst of coloured points on spiral or staircase routes.
#include "objects/Sprites.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "base/Random.h"
#include "gpu/Draw.h"
#include "gpu/Shader.h"

// A negative count becomes 0 before it sizes anything, which leaves a valid cloud without points.
SpriteCloud::SpriteCloud(int count_, float r0, float r1, float spread, int kind_, float duration)
    : count(count_ > 0 ? count_ : 0), kind(kind_) {
    vertices.assign(static_cast<std::size_t>(count) * 9, 0.0f);
    const Vec3 white(1.0f), darkGrey(0.25f);
    for (int i = 0; i < count; ++i) {
        // The end radius lies between r0 and r1: with 0.1 and 0.9, a draw of 0.5 gives 0.5. The
        // point starts on the ring of radius r0 at theta0 and ends at theta1, which is theta0 plus
        // a random part of spread. Changing the number or order of the draws would change every
        // point after it.
        const float r = (r1 - r0) * randomFraction() + r0;
        const float theta0 = static_cast<float>(static_cast<double>(randomFraction()) * 2.0 * std::numbers::pi);
        const float theta1 = randomFraction() * spread + theta0;
        randomFraction();  // two draws the burst does not use, kept so the
        randomFraction();  // generator advances by five per point
        const Vec3 ringPoint(r0 * std::cos(theta0), r0 * std::sin(theta0), 0.0f);
        std::unique_ptr<BaseRoute> route;
        if (kind == 0) {
            // For kind 0 the route runs through (radius, angle) pairs instead of x and y, which is
            // what makes the path a spiral; move() turns them into positions. Any other kind gets
            // end points already converted to x and y.
            route = std::make_unique<Route>(Vec3(r0, theta0, 0.0f), Vec3(r, theta1, 0.0f), white, darkGrey, duration);
        } else {
            route = std::make_unique<BlockRoute>(ringPoint, Vec3(r * std::cos(theta1), r * std::sin(theta1), 0.0f),
                                                 white, darkGrey, duration);
        }
        entries.push_back({std::move(route), kind});
        float* v = &vertices[static_cast<std::size_t>(i) * 9];
        // A first vertex for drawing before any move(), placed on the ring in white. move() later
        // replaces position and colour but leaves the normal as written here.
        const float point[9] = {ringPoint.x, ringPoint.y, -0.5f, 0.0f, 0.0f, -1.0f, 1.0f, 1.0f, 1.0f};
        std::copy(point, point + 9, v);
    }
}

void SpriteCloud::startRoutes() {
    for (SpriteEntry& e : entries) e.route->startTime = now();
}

void SpriteCloud::move() {
    // All routes advance before any vertex is written, since the loop below reads their current
    // values.
    for (SpriteEntry& e : entries) e.route->update();
    const float z = kind == 0 ? -2.5f : -1.5f;
    for (int i = 0; i < count; ++i) {
        const BaseRoute& route = *entries[i].route;
        const float a = route.current.x;
        const float b = route.current.y;
        float x = a, y = b;
        if (entries[i].kind == 0) {
            // Polar to Cartesian: a is the radius and b the angle in radians, so a = 2 and b = 0
            // give (2, 0).
            x = static_cast<float>(std::cos(static_cast<double>(b))) * a;
            y = static_cast<float>(std::sin(static_cast<double>(b))) * a;
        }
        float* v = &vertices[static_cast<std::size_t>(i) * 9];
        v[0] = x;
        v[1] = y;
        v[2] = z;
        v[6] = route.current2.x;
        v[7] = route.current2.y;
        v[8] = route.current2.z;
    }
}

// cloud is declared before byteSize and so is built first, which lets byteSize read cloud.count.
// That count is the clamped one; the raw parameter could be negative. Each point takes 36 bytes,
// so 1000 points need 36000.
Sprites::Sprites(int count, float r0, float r1, float spread, int kind, float duration)
    : cloud(count, r0, r1, spread, kind, duration), byteSize(cloud.count * 36) {
    vao = makeVertexArray();
    vbo = makeBuffer();
    glBindVertexArray(vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo.get());
    glBufferData(GL_ARRAY_BUFFER, byteSize, cloud.vertices.data(), GL_DYNAMIC_DRAW);
    for (GLuint a = 0; a < 3; ++a) {
        glVertexAttribPointer(a, 3, GL_FLOAT, GL_FALSE, 36,
                              reinterpret_cast<const void*>(static_cast<std::uintptr_t>(12 * a)));
        glEnableVertexAttribArray(a);
    }
}

void Sprites::start() {
    // The object's clock and the routes' clocks are separate; the motion follows the routes, so
    // they must be started too.
    startTime = now();
    cloud.startRoutes();
}

void Sprites::update() { cloud.move(); }

void Sprites::draw() {
    shader->use();
    shader->setMat4("model", modelMatrix());
    // The point size and the shader-controlled size mode are set just for this draw and put back
    // afterwards, so that later draws with the same program or GL state do not inherit 3-pixel
    // points.
    shader->setFloat("pointSize", 3.0f);
    draw::setShaderPointSize(true);
    glBindVertexArray(vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo.get());
    // Sends the positions and colours of the latest move(); without it the buffer would keep
    // showing the previous upload.
    glBufferData(GL_ARRAY_BUFFER, byteSize, cloud.vertices.data(), GL_DYNAMIC_DRAW);
    draw::drawArrays(GL_POINTS, 0, cloud.count);
    draw::setShaderPointSize(false);
    shader->setFloat("pointSize", 1.0f);
}
