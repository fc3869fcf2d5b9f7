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

// --watch's list: each path once, with the scenes whose builds read it; a
// read outside any build adds the path alone.
TEST(DataFilesRead, EachPathOnceWithTheScenesThatReadIt) {
    setDataFileReader(2);
    noteDataFileRead("read_list_a.dat");
    noteDataFileRead("read_list_a.dat");
    setDataFileReader(4);
    noteDataFileRead("read_list_b.dat");
    noteDataFileRead("read_list_a.dat");
    setDataFileReader(kNoSceneReading);
    noteDataFileRead("read_list_c.dat");
    noteDataFileRead("read_list_b.dat");

    const struct {
        const char* path;
        std::vector<int> scenes;
    } expected[] = {
        {"read_list_a.dat", {2, 4}},
        {"read_list_b.dat", {4}},
        {"read_list_c.dat", {}},
    };
    const std::vector<DataFileRead> reads = dataFilesRead();
    std::vector<std::string> order;
    for (const DataFileRead& read : reads) {
        if (read.path.rfind("read_list_", 0) == 0) order.push_back(read.path);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"read_list_a.dat", "read_list_b.dat", "read_list_c.dat"}));
    for (const auto& e : expected) EXPECT_EQ(scenesReading(e.path), e.scenes) << e.path;
    EXPECT_TRUE(scenesReading("read_list_never.dat").empty());
    EXPECT_EQ(dataFilesReadCount(), reads.size());
}
