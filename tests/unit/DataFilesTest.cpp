// Data files: the working directory first, then the installed data folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/DataFiles.h"

namespace {
namespace fs = std::filesystem;

// Runs in a fresh working directory with an installed folder beside it, and
// leaves the process as it found it.
class DataFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::path(::testing::TempDir()) / ("data_files_" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "work");
        installed_ = root_ / "share" / "velmorante";
        fs::create_directories(installed_);
        previous_ = fs::current_path();
        fs::current_path(root_ / "work");
    }
    void TearDown() override {
        setInstalledDataFolder("");
        fs::current_path(previous_);
        fs::remove_all(root_);
    }
    static void touch(const fs::path& path) { std::ofstream(path) << "x"; }

    fs::path root_;
    fs::path installed_;
    fs::path previous_;
};
}  // namespace

TEST_F(DataFilesTest, WorkingDirectoryFirstThenTheInstalledFolder) {
    touch("both.dat");
    touch(installed_ / "both.dat");
    touch(installed_ / "installed.dat");
    touch("here.dat");
    struct Case {
        const char* name;
        std::string expected;
    };
    const std::string folder = installed_.string();
    const Case cases[] = {
        {"both.dat", "both.dat"},
        {"here.dat", "here.dat"},
        {"installed.dat", folder + "/installed.dat"},
        // Missing everywhere: the installed path, where it should have been.
        {"nowhere.dat", folder + "/nowhere.dat"},
    };
    setInstalledDataFolder(folder);
    for (const Case& c : cases) EXPECT_EQ(dataFilePath(c.name), c.expected) << c.name;
}

TEST_F(DataFilesTest, WithoutAnInstalledFolderOnlyTheWorkingDirectoryCounts) {
    touch(installed_ / "installed.dat");
    for (const std::string& folder : {std::string(), (root_ / "no_such_folder").string()}) {
        setInstalledDataFolder(folder);
        EXPECT_EQ(dataFilePath("installed.dat"), "installed.dat") << folder;
        EXPECT_EQ(dataFilePath("nowhere.dat"), "nowhere.dat") << folder;
    }
}
