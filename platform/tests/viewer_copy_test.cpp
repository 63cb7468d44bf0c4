// The viewer's copy of a working file: what is refused without blocking, which copies a later run
// removes and which it leaves, and what the viewer is given when no copy can be made.

#include "platform/viewer_copy.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_support/disk_full.h"
#include "test_support/files.h"
#include "test_support/pipe_watchdog.h"
#include "test_support/system.h"
#include "test_support/viewer.h"

namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::write_file;

class ViewerCopy : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(work);
        fs::create_directories(runtime);
        runtime_.set(runtime.string());
        write_file(work / "out.txt", "the report\r\n");
    }

    // Makes a copy of `file` as a run would; the copy, or the failure with "failed: " before it.
    std::string show(const fs::path& file) {
        fs::path shown;
        std::string err;
        notice.clear();
        if (!platform::copy_for_viewer(file, shown, notice, err)) return "failed: " + err;
        return shown.string();
    }

    std::vector<fs::path> copy_folders() const {
        std::vector<fs::path> folders;
        for (const auto& entry : fs::directory_iterator(runtime)) folders.push_back(entry.path());
        return folders;
    }

    test_support::ScratchDir scratch;
    const fs::path work = scratch / "work folder";
    const fs::path runtime = scratch / "runtime";
    std::string notice;

private:
    test_support::EnvironmentVariable runtime_{"XDG_RUNTIME_DIR"};
};

TEST_F(ViewerCopy, TheCopyHoldsTheBytesInAPrivateFolderOfItsOwn) {
    const fs::path copy = show(work / "out.txt");
    EXPECT_EQ(notice, "");
    EXPECT_EQ(copy.filename(), "out.txt");
    EXPECT_EQ(copy.parent_path().parent_path(), runtime);
    EXPECT_EQ(read_file(copy), "the report\r\n");
    EXPECT_EQ(fs::status(copy.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
}

// The hand-over finds the viewer first: without one nothing is copied, and the failure says which
// step it was; with one, it gets the copy, and a file that cannot be read is refused after it.
TEST_F(ViewerCopy, TheHandOverFindsTheViewerThenMakesTheCopy) {
    test_support::EnvironmentVariable path("PATH");
    const fs::path bin = scratch / "bin";
    path.set(bin.string());
    platform::ViewerHandOver hand_over;
    std::string err;
    EXPECT_FALSE(platform::hand_to_viewer(work / "out.txt", hand_over, err));
    EXPECT_FALSE(hand_over.viewer_found);
    EXPECT_EQ(err, "xdg-open is in no absolute folder of the PATH.");
    EXPECT_TRUE(copy_folders().empty());

    const fs::path viewer = test_support::write_stand_in_viewer(bin, "exit 0");
    ASSERT_TRUE(platform::hand_to_viewer(work / "out.txt", hand_over, err)) << err;
    EXPECT_EQ(hand_over.viewer, viewer.string());
    EXPECT_EQ(hand_over.shown.parent_path().parent_path(), runtime);
    EXPECT_EQ(read_file(hand_over.shown), "the report\r\n");
    EXPECT_EQ(hand_over.notice, "");

    EXPECT_FALSE(platform::hand_to_viewer(work / "missing.txt", hand_over, err));
    EXPECT_TRUE(hand_over.viewer_found);
    EXPECT_NE(err.find("missing.txt"), std::string::npos) << err;
}

// Whatever stands under the working file's name instead of a plain file is named, at once: a pipe
// with nobody at its other end, or with a writer that never writes, would otherwise hold the
// window's thread in open() or read().
TEST_F(ViewerCopy, WhatIsNoPlainFileIsNamedWithoutBlocking) {
    fs::create_directory(work / "folder.txt");
    write_file(scratch / "elsewhere.txt", "not the run's");
    fs::create_symlink(scratch / "elsewhere.txt", work / "link.txt");
    test_support::make_fifo(work / "pipe.txt");
    const struct {
        const char* name;
        const char* file;
        bool writer;
        const char* reason;
    } cases[] = {
        {"pipe_without_writer", "pipe.txt", false, "not a plain file but a pipe"},
        {"pipe_with_a_silent_writer", "pipe.txt", true, "not a plain file but a pipe"},
        {"folder", "folder.txt", false, "not a plain file but a folder"},
        {"link", "link.txt", false, "not a plain file but a symbolic link"},
        {"device_link", "device.txt", false, "not a plain file but a symbolic link"},
        {"missing", "absent.txt", false, "No such file or directory"},
    };
    fs::create_symlink("/dev/zero", work / "device.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::PipeWatchdog watchdog(work / "pipe.txt", c.writer);
        ASSERT_EQ(watchdog.holds_writer(), c.writer);
        EXPECT_EQ(show(work / c.file),
                  "failed: Cannot read \"" + (work / c.file).string() + "\" to show it: " + c.reason + ".");
        EXPECT_FALSE(watchdog.fired());
        EXPECT_TRUE(copy_folders().empty());
    }
    EXPECT_EQ(read_file(scratch / "elsewhere.txt"), "not the run's");
}

// A person may save notes into the copy the viewer showed (or beside it), and that copy is theirs:
// later runs never remove it. The unchanged copies go at the next runs of the same working folder,
// so however many runs there are, a few copies are left: the person's, the one a viewer may still
// be starting on, and the newest.
TEST_F(ViewerCopy, NotesSavedIntoACopySurviveAndUnchangedCopiesDoNotPileUp) {
    const fs::path noted = show(work / "out.txt");
    write_file(noted, "the report\r\nmy notes\r\n");
    const fs::path beside = show(work / "out.txt");
    write_file(beside.parent_path() / "out.txt~", "an editor's backup");
    for (int run = 0; run < 20; ++run) {
        write_file(work / "out.txt", "report " + std::to_string(run));
        ASSERT_NE(show(work / "out.txt").rfind("failed", 0), 0u);
    }
    EXPECT_EQ(read_file(noted), "the report\r\nmy notes\r\n");
    EXPECT_EQ(read_file(beside.parent_path() / "out.txt~"), "an editor's backup");
    EXPECT_EQ(copy_folders().size(), 4u);  // the two of the person's, the newest two

    // Another working folder's copies are not this folder's to remove.
    fs::create_directories(scratch / "other folder");
    write_file(scratch / "other folder" / "out.txt", "another report");
    const fs::path other = show(scratch / "other folder" / "out.txt");
    for (int run = 0; run < 3; ++run) show(work / "out.txt");
    EXPECT_EQ(read_file(other), "another report");
}

// No room for the copy: the viewer is given the working file itself, the person is told why and
// what to do, and nothing is left half made.
TEST_F(ViewerCopy, WithoutRoomForACopyTheWorkingFileItselfIsShown) {
    if (!test_support::DiskFull::available()) GTEST_SKIP();
    const std::string report(5000, 'r');
    write_file(work / "out.txt", report);
    std::string shown;
    {
        test_support::DiskFull full(1000);
        shown = show(work / "out.txt");
    }
    EXPECT_EQ(shown, (work / "out.txt").string());
    EXPECT_EQ(notice.rfind("There is no room left in " + runtime.string() + " for the copy of \"" +
                               (work / "out.txt").string() + "\" that the viewer shows, so the viewer shows",
                           0),
              0u)
        << notice;
    EXPECT_NE(notice.find("free some room there"), std::string::npos) << notice;
    EXPECT_TRUE(copy_folders().empty());
    EXPECT_EQ(read_file(work / "out.txt"), report);
}

// Any other reason the copy cannot be made is given too, and the report is still shown. The
// system's process folder takes no new folder, even from the superuser.
TEST_F(ViewerCopy, ACopyThatCannotBeMadeForAnotherReasonSaysWhy) {
    const test_support::EnvironmentVariable nowhere("XDG_RUNTIME_DIR", "/proc");
    const std::string shown = show(work / "out.txt");
    EXPECT_EQ(shown, (work / "out.txt").string());
    EXPECT_EQ(notice,
              "The copy of \"" + (work / "out.txt").string() +
                  "\" that the viewer shows cannot be made in /proc (Cannot make a folder in /proc: No such "
                  "file or directory.), so the viewer shows \"" +
                  (work / "out.txt").string() +
                  "\" itself, which the next run in this folder writes over while it is open.");
}

// Only a whole record counts: a copy beside anything else is never taken for an unchanged one.
TEST(ViewerCopyRecord, OnlyAWholeRecordIsRead) {
    const platform::ViewerCopyRecord written{1234, 1765000000, 123456789, "/home/ann/plans"};
    platform::ViewerCopyRecord read;
    ASSERT_TRUE(platform::parse_viewer_copy_record(platform::viewer_copy_record_text(written), read));
    EXPECT_EQ(read.size, written.size);
    EXPECT_EQ(read.seconds, written.seconds);
    EXPECT_EQ(read.nanoseconds, written.nanoseconds);
    EXPECT_EQ(read.working_folder, written.working_folder);
    for (const char* text :
         {"", "1234 1765000000 123456789\n", "1234 1765000000\n/home/ann\n",
          "1234 1765000000 123456789\n/home/ann", "1234 1765000000 123456789\n/home\nann\n",
          "1234 1765000000 123456789 /home/ann\n", "size 1 2\n/home/ann\n"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(platform::parse_viewer_copy_record(text, read));
    }
}

}  // namespace
