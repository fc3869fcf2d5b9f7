// The diagnostic keys before the show has started: nothing to touch yet, a
// sensible line instead.
#include <gtest/gtest.h>

#include "show/ShowState.h"

TEST(Keys, BeforeTheFirstFrame) {
    ASSERT_EQ(show().currentScene, nullptr);
    struct Case {
        unsigned char key;
        std::string printed;
    };
    const Case cases[] = {
        {'t', "Scene time elapsed: none yet, the show has not started\n"},
        {'r', "0 "},  // no stream: position 0, a blank, no newline
        {'a', ""},
        {'w', ""},
        {' ', ""},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStdout();
        onKey(c.key);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.printed) << "key " << c.key;
    }
}
