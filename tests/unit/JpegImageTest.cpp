// Loading JPEG files: colour and grey files, and the inputs that must not
// corrupt memory (other component counts, huge sizes, missing or bad files).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "JpegFixture.h"
#include "base/LoadFailure.h"
#include "textures/JpegImage.h"

namespace {
// Files written on the spot are loaded back to pin down three kinds of result. A good file gives
// pixels; a missing file or an unsupported picture prints a message and gives an empty image;
// undecodable data makes loadJpegImage throw a LoadFailure. Beneath it, decodeJpeg works on bytes
// in memory and reports failure through its outcome and reason instead. Pixel values are compared
// within 3, because JPEG is lossy even at the highest quality.
void expectNear(int actual, int expected) {
    EXPECT_NEAR(actual, expected, 3);
}
}  // namespace

TEST(JpegImage, LoadsAColourFileTopRowFirst) {
    // Top half red, bottom half blue: 16 x 16, blocks of whole 8 x 8 units.
    const std::string path = fixture::tempPath("colour.jpg");
    std::vector<std::uint8_t> samples;
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 16; ++column) {
            if (row < 8)
                samples.insert(samples.end(), {200, 30, 40});
            else
                samples.insert(samples.end(), {20, 40, 220});
        }
    }
    fixture::writeJpeg(path, 16, 16, 3, JCS_RGB, samples);

    const JpegImage image = loadJpegImage(path);
    // Stops the test here on failure, since an empty image has no pixels to read below.
    ASSERT_FALSE(image.empty());
    EXPECT_EQ(image.width, 16);
    EXPECT_EQ(image.height, 16);
    EXPECT_EQ(image.grey, 0);
    expectNear(image.data[0], 200);
    expectNear(image.data[1], 30);
    expectNear(image.data[2], 40);
    // Offset of the last pixel's red byte: 255 * 3 = 765. A picture stored bottom row first would
    // show blue at offset 0 and red here.
    const int last = (16 * 16 - 1) * 3;
    expectNear(image.data[last], 20);
    expectNear(image.data[last + 2], 220);
    std::remove(path.c_str());
}

TEST(JpegImage, GreyFileKeepsOneSampleAndReadsAsRgb) {
    const std::string path = fixture::tempPath("grey.jpg");
    std::vector<std::uint8_t> samples(8 * 8, 90);
    fixture::writeJpeg(path, 8, 8, 1, JCS_GRAYSCALE, samples);

    const JpegImage image = loadJpegImage(path);
    ASSERT_FALSE(image.empty());
    EXPECT_EQ(image.grey, 1);
    EXPECT_EQ(image.bytesPerPixel(), 1);
    // All three channels must read the same stored sample, so callers can treat a grey picture as
    // RGB.
    for (int c = 0; c < 3; ++c) expectNear(image.sample(7, 7, c), 90);
    std::remove(path.c_str());
}

TEST(JpegImage, RefusesFourComponentFilesWithOneLine) {
    const std::string path = fixture::tempPath("cmyk.jpg");
    std::vector<std::uint8_t> samples(8 * 8 * 4, 100);
    // The file itself is valid JPEG; it is refused for its component count, not for broken data.
    fixture::writeJpeg(path, 8, 8, 4, JCS_CMYK, samples);

    testing::internal::CaptureStderr();
    const JpegImage image = loadJpegImage(path);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(image.empty());
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.height, 0);
    EXPECT_EQ(err, "Cannot use JPEG file " + path + ": it has 4 colour components (only grey or RGB)\n");
    std::remove(path.c_str());
}

TEST(JpegImage, RefusesSidesLongerThanTheLimitFromTheHeaderAlone) {
    // Tiny files whose headers claim huge pictures: refused before any
    // pixel memory is taken. 8192 on a side is the limit; one more is not.
    struct Case {
        int width, height;
    };
    // 40000 x 40000 at three bytes per pixel is 4.8 billion bytes, more than 32 bits hold, while
    // 20000 x 20000 needs 1.2 billion and would fit. The last two are small in area, so only a
    // check of each side on its own refuses them.
    for (const Case c : {Case{40000, 40000}, Case{20000, 20000}, Case{8193, 16}, Case{16, 8193}}) {
        const std::string path = fixture::tempPath("huge.jpg");
        fixture::writeFlatRgbJpeg(path, 8, 8, 10, 10, 10);
        // Only the header's size fields change; the compressed data still describes 8 x 8 pixels.
        fixture::patchJpegSize(path, c.width, c.height);

        testing::internal::CaptureStderr();
        const JpegImage image = loadJpegImage(path);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(image.empty());
        // The message names width first, though the header stores height first; the 8193 x 16 and
        // 16 x 8193 cases would expose a swap.
        EXPECT_EQ(err, "Cannot use JPEG file " + path + ": " + std::to_string(c.width) + " x " +
                           std::to_string(c.height) + " pixels is too large\n");
        std::remove(path.c_str());
    }
}

TEST(JpegImage, LoadsASideOfExactlyTheLimit) {
    const std::string path = fixture::tempPath("long.jpg");
    // A real picture of this width, not a patched header, so decoding has to run to its end.
    fixture::writeFlatRgbJpeg(path, kMaxJpegSide, 8, 90, 90, 90);
    const JpegImage image = loadJpegImage(path);
    EXPECT_EQ(image.width, 8192);
    EXPECT_EQ(image.height, 8);
    std::remove(path.c_str());
}

// Every failure of the library comes back to the caller with its message;
// nothing is printed and the process goes on.
TEST(JpegDecode, BrokenDataComesBackWithTheLibraryMessage) {
    const std::string path = fixture::tempPath("whole.jpg");
    std::vector<std::uint8_t> samples;
    // The cast wraps at 256, so green climbs from 0 to 255 and starts again every 8 rows of 32
    // pixels.
    for (int p = 0; p < 32 * 32; ++p) samples.insert(samples.end(), {200, static_cast<std::uint8_t>(p), 40});
    fixture::writeJpeg(path, 32, 32, 3, JCS_RGB, samples);
    std::ifstream in(path, std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());

    struct Case {
        const char* name;
        // A std::string keeps its length, so the JPEG data may contain zero bytes.
        std::string bytes;
        const char* reason;
    };
    // The two bytes named for the text case are its first letters, 'p' and 'l'. For libjpeg a
    // premature end is only a warning, after which it fills in the rest of the picture; here both
    // cuts must count as failures.
    const std::vector<Case> cases = {
        {"empty", "", "Empty input file"},
        {"not a JPEG", "plain text\n", "Not a JPEG file: starts with 0x70 0x6c"},
        {"truncated in the data", whole.substr(0, whole.size() / 2), "Premature end of JPEG file"},
        {"truncated in the header", whole.substr(0, 40), "Premature end of JPEG file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        const JpegDecode decoded =
            decodeJpeg(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size());
        // By default libjpeg prints its messages to stderr, so an empty capture shows they are
        // diverted into the reason.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(decoded.outcome, JpegOutcome::Broken);
        EXPECT_TRUE(decoded.image.empty());
        EXPECT_EQ(decoded.reason, c.reason);
    }
    // The uncut bytes still decode after four failures in the same process, which also shows that
    // the truncated cases fail because of the cut alone.
    const JpegDecode good = decodeJpeg(reinterpret_cast<const std::uint8_t*>(whole.data()), whole.size());
    EXPECT_EQ(good.outcome, JpegOutcome::Loaded);
    EXPECT_EQ(good.image.width, 32);
}

TEST(JpegImage, MissingFileGivesTheMessageWithoutLineBreakAndAnEmptyImage) {
    const std::string path = fixture::tempPath("no_such_file.jpg");
    testing::internal::CaptureStderr();
    const JpegImage image = loadJpegImage(path);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(image.empty());
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.height, 0);
    // The whole text is compared, so an added line break would fail the test.
    EXPECT_EQ(err, "Error reading JPEG file " + path + "!");
}

TEST(JpegImage, UndecodableFileThrowsOneLineNamingIt) {
    const std::string path = fixture::tempPath("not_a.jpg");
    fixture::writeText(path, "this is plain text, not a picture\n");
    try {
        loadJpegImage(path);
        // Reached only if nothing was thrown. It records the failure without leaving the test, so
        // the file is still removed below.
        ADD_FAILURE() << "no failure";
    } catch (const LoadFailure& failure) {
        // The exception carries the stream its message is meant for as well as the text, which
        // here ends in a line break.
        EXPECT_EQ(failure.stream, LoadFailure::Stream::Error);
        EXPECT_EQ(std::string(failure.what()),
                  "Cannot decode JPEG file " + path + ": Not a JPEG file: starts with 0x74 0x68\n");
    }
    std::remove(path.c_str());
}

TEST(JpegImage, AllocateRefusesImpossibleSizes) {
    JpegImage image;
    EXPECT_FALSE(image.allocate(0, 5, false));
    EXPECT_FALSE(image.allocate(-1, 5, false));
    // 70000 * 70000 is 4.9 billion, which would wrap to about 605 million in 32 bits and look like
    // a possible size.
    EXPECT_FALSE(image.allocate(70000, 70000, true));
    EXPECT_TRUE(image.empty());
    // The object that refused three sizes is used again, so a refusal must leave it ready for a
    // valid one.
    ASSERT_TRUE(image.allocate(2, 1, false));
    EXPECT_EQ(image.width, 2);
    // Last of the 2 * 1 * 3 = 6 bytes: new pixel memory starts out black, which the dark pictures
    // of the point cloud tests rely on.
    EXPECT_EQ(image.data[5], 0);
}
