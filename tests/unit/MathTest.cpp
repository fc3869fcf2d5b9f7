// Matrix operations against their worked values and edge cases.
#include <gtest/gtest.h>

#include "base/Math.h"

// Compares the matrix helpers with values worked out by hand; matrices are indexed column first,
// so `m[3][2]` is the z entry of the translation column.
TEST(Math, LookAtFromTheDefaultEyeIsATranslationAlongZ) {
    const Mat4 v = lookAt(Vec3(0, 0, 5.5f), Vec3(0, 0, 0), Vec3(0, 1, 0));
    Mat4 expected(1.0f);
    expected[3][2] = -5.5f;
    EXPECT_EQ(v, expected);
}

TEST(Math, PerspectiveOfTheWindowedMode) {
    const Mat4 p = perspective(kQuarterPi, 1024.0f / 720.0f, 0.1f, 100.0f);
    // 1 / tan(22.5 degrees) = 2.4142; the x scale below is this times 720 / 1024.
    EXPECT_FLOAT_EQ(p[1][1], 2.4142137f);
    EXPECT_FLOAT_EQ(p[0][0], 1.6974940f);
    // -(100 + 0.1) / (100 - 0.1), and below it -2 * 100 * 0.1 / 99.9.
    EXPECT_FLOAT_EQ(p[2][2], -1.002002f);
    EXPECT_FLOAT_EQ(p[3][2], -0.2002002f);
    EXPECT_EQ(p[2][3], -1.0f);
    EXPECT_EQ(p[3][3], 0.0f);
}

TEST(Math, TranslateReplacesColumnThree) {
    const Mat4 t = translate(Mat4(1.0f), Vec3(2, -1.5f, 0));
    EXPECT_EQ(t[3], Vec4(2, -1.5f, 0, 1));
    EXPECT_EQ(t[0], Vec4(1, 0, 0, 0));
}

TEST(Math, RotateNormalisesItsAxis) {
    // An axis of length 2 must still give a plain quarter turn, taking x to y.
    const Mat4 r = rotate(Mat4(1.0f), 1.5707964f, Vec3(0, 0, 2));
    const Vec4 x = r * Vec4(1, 0, 0, 1);
    EXPECT_NEAR(x.x, 0.0f, 1e-6f);
    EXPECT_NEAR(x.y, 1.0f, 1e-6f);
    EXPECT_NEAR(x.z, 0.0f, 1e-6f);
    EXPECT_EQ(r[3], Vec4(0, 0, 0, 1));
}
