// The end-to-end tests' main: every test suite runs on a virtual screen of
// its own, started before the suite's shared set-up and ended after it, so
// what a suite's shows draw and read does not depend on other suites (or
// other test runs) having windows on the same screen.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "OwnScreen.h"

namespace {
class ScreenPerSuite : public ::testing::EmptyTestEventListener {
public:
    void OnTestSuiteStart(const ::testing::TestSuite& suite) override {
        std::string error;
        if (!screen_.start(error)) {
            std::cerr << error << "; suite " << suite.name() << " uses the display it was given\n";
        }
    }
    void OnTestSuiteEnd(const ::testing::TestSuite&) override { screen_.stop(); }

private:
    OwnScreen screen_;
};
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ScreenPerSuite);
    return RUN_ALL_TESTS();
}
