// Where the text viewer is found: the batch runner and the windows' launcher both take it from
// here, so this is where what a PATH may hold is tried.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/viewer_lookup.h"
#include "test_support/files.h"
#include "test_support/system.h"
#include "test_support/viewer.h"

namespace {

namespace fs = std::filesystem;

class ViewerLookup : public testing::Test {
protected:
    void SetUp() override {
        viewer = test_support::write_stand_in_viewer(bin, "exit 0\n").string();
        // Viewers in the working folder and below it, which an empty or relative entry would name.
        test_support::write_stand_in_viewer(work, "touch impostor_ran\n");
        test_support::write_stand_in_viewer(work / "sub", "touch impostor_ran\n");
        fs::create_directories(empty);
    }

    test_support::ScratchDir scratch;
    const fs::path bin = scratch / "bin";
    const fs::path work = scratch / "work";
    const fs::path empty = scratch / "empty";
    std::string viewer;
};

// An empty or relative entry would mean the working folder, which holds a run's own files: a viewer
// there is never taken, and a folder that holds no executable file of the name is passed over.
TEST_F(ViewerLookup, TakesTheFirstAbsoluteFolderThatHoldsTheViewer) {
    const test_support::CurrentFolder folder(work);
    fs::create_directories(scratch / "not executable");
    test_support::write_file(scratch / "not executable" / "xdg-open", "#!/bin/sh\n");
    fs::create_directories(scratch / "a folder" / "xdg-open");
    const fs::path other = test_support::write_stand_in_viewer(scratch / "other", "exit 0\n");
    const struct {
        const char* name;
        std::string path_list;
        std::string found;  // empty: none
    } cases[] = {
        {"empty", "", ""},
        {"only_empty_entries", "::", ""},
        {"dot", ".", ""},
        {"relative", "sub", ""},
        {"empty_then_no_viewer", ":" + empty.string() + ":", ""},
        {"empty_then_viewer", ":" + bin.string(), viewer},
        {"relative_then_viewer_with_a_slash", "sub:.:" + bin.string() + "/", viewer},
        {"not_executable_then_viewer", (scratch / "not executable").string() + ":" + bin.string(), viewer},
        {"a_folder_of_the_name_then_viewer", (scratch / "a folder").string() + ":" + bin.string(), viewer},
        {"the_first_of_two", other.parent_path().string() + ":" + bin.string(), other.string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string found = "untouched";
        std::string err;
        const bool ok = platform::find_in_path(c.path_list, platform::viewer_program, found, err);
        if (c.found.empty()) {
            EXPECT_FALSE(ok) << found;
            EXPECT_EQ(err, "xdg-open is in no absolute folder of the PATH.");
        } else {
            EXPECT_TRUE(ok) << err;
            EXPECT_EQ(found, c.found);
        }
    }
}

TEST_F(ViewerLookup, FindViewerSearchesThePath) {
    test_support::EnvironmentVariable path("PATH", "relative:" + bin.string());
    std::string found;
    std::string err;
    ASSERT_TRUE(platform::find_viewer(found, err)) << err;
    EXPECT_EQ(found, viewer);
    path.set(empty.string());
    EXPECT_FALSE(platform::find_viewer(found, err));
    EXPECT_EQ(err, "xdg-open is in no absolute folder of the PATH.");
}

}  // namespace
