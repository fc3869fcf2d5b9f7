// Writes the text font's glyphs as the desktop draws them, for the browser,
// which has no bitmap fonts, and for the dissolving texts, which work out
// their pixels from them instead of drawing and reading them back: each character of GLUT's Times Roman 24 is
// drawn at a known raster position in a window, read back, and written as
// rows of '#' (lit) and '.' with its advance and its offset from the raster
// position. Run it under a display (xvfb-run) with the output file's path.
#include <GL/glew.h>
#include <GL/freeglut.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {
constexpr int kWindow = 96;
constexpr int kOrigin = 32;  // the raster position, in window pixels
// Every code GLUT draws: 1 to 31 are blank but advance, like the space.
constexpr int kFirst = 1;
constexpr int kLast = 255;

struct Glyph {
    int code = 0;
    int advance = 0;
    int left = 0;    // lit box's lower left, from the raster position
    int bottom = 0;
    int width = 0;
    int height = 0;
    std::vector<std::string> rows;  // top row first
};

Glyph readGlyph(int code) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(0);
    glColor3f(1.0f, 1.0f, 1.0f);
    glWindowPos2i(kOrigin, kOrigin);
    glutBitmapCharacter(GLUT_BITMAP_TIMES_ROMAN_24, code);
    glFinish();
    std::vector<unsigned char> red(kWindow * kWindow);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kWindow, kWindow, GL_RED, GL_UNSIGNED_BYTE, red.data());

    Glyph g;
    g.code = code;
    g.advance = glutBitmapWidth(GLUT_BITMAP_TIMES_ROMAN_24, code);
    int minX = kWindow, minY = kWindow, maxX = -1, maxY = -1;
    for (int y = 0; y < kWindow; ++y) {
        for (int x = 0; x < kWindow; ++x) {
            if (red[y * kWindow + x] < 128) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) return g;  // a blank such as the space: advance only
    g.left = minX - kOrigin;
    g.bottom = minY - kOrigin;
    g.width = maxX - minX + 1;
    g.height = maxY - minY + 1;
    for (int y = maxY; y >= minY; --y) {
        std::string row;
        for (int x = minX; x <= maxX; ++x) row += red[y * kWindow + x] >= 128 ? '#' : '.';
        g.rows.push_back(row);
    }
    return g;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: velmorante_glyphs OUTPUT\n";
        return 2;
    }
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA);
    glutInitWindowSize(kWindow, kWindow);
    glutCreateWindow("glyphs");
    if (glewInit() != GLEW_OK) {
        std::cerr << "velmorante_glyphs: glewInit failed\n";
        return 1;
    }
    glViewport(0, 0, kWindow, kWindow);

    std::ofstream out(argv[1]);
    out << "velmorante glyphs 1: GLUT Times Roman 24, codes " << kFirst << " to " << kLast << "\n";
    out << "glyph CODE advance A offset LEFT BOTTOM size W H, then H rows top first\n";
    for (int code = kFirst; code <= kLast; ++code) {
        const Glyph g = readGlyph(code);
        out << "glyph " << g.code << " advance " << g.advance << " offset " << g.left << ' ' << g.bottom << " size "
            << g.width << ' ' << g.height << '\n';
        for (const auto& row : g.rows) out << row << '\n';
    }
    out.close();
    if (!out) {
        std::cerr << "velmorante_glyphs: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
