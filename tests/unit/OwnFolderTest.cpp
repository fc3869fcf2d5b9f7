// The launched show's own folder: where XDG_STATE_HOME and HOME put it, made
// with its parents and entered, and a folder that cannot be made named.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "desktop/InstalledData.h"

namespace fs = std::filesystem;

namespace {
// Sets (or with nullopt unsets) an environment variable for one scope.
class ScopedVariable {
public:
    // The old value is copied into a string before setenv or unsetenv runs, since either may
    // invalidate the pointer getenv returned. An empty string sets the variable to nothing, which
    // is a different case from nullopt, which removes it.
    ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    // A variable that did not exist before is removed again, not left behind as an empty one.
    ~ScopedVariable() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the old value a second time, possibly after a later change.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Just the pointer is kept, so the name must outlive the object; the tests here pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

// Back to the working directory the case started in.
class ScopedWorkingDirectory {
public:
    // The working directory belongs to the whole process, so a case that enters a folder would
    // otherwise move every later test.
    ScopedWorkingDirectory() : old_(fs::current_path()) {}
    ~ScopedWorkingDirectory() { fs::current_path(old_); }
    ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
    ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

private:
    fs::path old_;
};
}  // namespace

TEST(OwnFolder, XdgStateHomeOrTheHomeFoldersLocalState) {
    // An empty folder means there is no place to use: neither variable holds an absolute path.
    const struct {
        std::optional<std::string> state, home;
        std::string folder;
    } cases[] = {
        {"/s", "/h", "/s/velmorante"},
        {std::nullopt, "/h", "/h/.local/state/velmorante"},
        {"", "/h", "/h/.local/state/velmorante"},          // empty: as unset
        {"state", "/h", "/h/.local/state/velmorante"},     // relative: ignored
        {std::nullopt, std::nullopt, ""},
        {std::nullopt, "home", ""},
    };
    for (const auto& c : cases) {
        // Both guards end with each pass of the loop, so every case starts from the real
        // environment.
        const ScopedVariable state("XDG_STATE_HOME", c.state);
        const ScopedVariable home("HOME", c.home);
        EXPECT_EQ(ownFolder(), c.folder) << c.state.value_or("(unset)") << ' ' << c.home.value_or("(unset)");
    }
}

TEST(OwnFolder, IsMadeWithItsParentsAndEntered) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path scratch = fs::temp_directory_path() / ("velmorante-own-folder-" + std::to_string(getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    // The temporary stream closes at the end of this statement, leaving a plain file that later
    // stands where a parent folder is needed.
    std::ofstream(scratch / "file") << "not a folder";
    {
        // Declared first so that it is undone last; the process must be out of the scratch folder
        // before that is removed at the end.
        const ScopedWorkingDirectory back;
        const ScopedVariable state("XDG_STATE_HOME", (scratch / "a" / "b").string());
        std::string error;
        ASSERT_TRUE(enterOwnFolder(error)) << error;
        EXPECT_EQ(fs::current_path(), scratch / "a" / "b" / "velmorante");
        // A second start finds it made.
        ASSERT_TRUE(enterOwnFolder(error)) << error;
        EXPECT_EQ(fs::current_path(), scratch / "a" / "b" / "velmorante");
    }
    {
        const ScopedWorkingDirectory back;
        const fs::path before = fs::current_path();
        const ScopedVariable state("XDG_STATE_HOME", (scratch / "file").string());
        std::string error;
        EXPECT_FALSE(enterOwnFolder(error));
        // Pins the message up to the colon; the reason after it is left open.
        EXPECT_EQ(error.rfind("cannot work in " + (scratch / "file" / "velmorante").string() + ": ", 0), 0u) << error;
        // A failed attempt must leave the process where it was.
        EXPECT_EQ(fs::current_path(), before);
    }
    {
        const ScopedVariable state("XDG_STATE_HOME", std::nullopt);
        const ScopedVariable home("HOME", std::nullopt);
        std::string error;
        EXPECT_FALSE(enterOwnFolder(error));
        EXPECT_NE(error.find("XDG_STATE_HOME"), std::string::npos) << error;
    }
    fs::remove_all(scratch);
}
