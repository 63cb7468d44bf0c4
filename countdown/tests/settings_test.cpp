// The settings file read and written byte for byte in a scratch folder, and the schedule that
// keeps the ticks on the clock's seconds.

#include "countdown/settings.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "countdown/tick_schedule.h"
#include "test_support/disk_full.h"
#include "test_support/files.h"
#include "test_support/system.h"

namespace sendral {
namespace {

using test_support::read_file;
using test_support::ScratchDir;
using test_support::write_file;
using Lines = std::vector<std::string>;

struct SettingsLines {
    std::optional<Lines> lines;
    std::string failure;
};

// The outcome of one read, with the failure empty exactly when the read reports success.
SettingsLines read_countdown_settings(const std::filesystem::path& folder) {
    SettingsLines read;
    std::string err = "untouched";
    const bool ok = sendral::read_countdown_settings(folder, &read.lines, err);
    EXPECT_EQ(ok, err == "untouched") << err;
    if (!ok) read.failure = err;
    return read;
}

// The failure of one write, empty on success.
std::string write_countdown_settings(const CountdownSettings& texts, const std::filesystem::path& folder) {
    std::string err;
    if (sendral::write_countdown_settings(texts, folder, err)) return {};
    EXPECT_NE(err, "");
    return err;
}

struct ReadCase {
    const char* name;
    std::optional<std::string> content;  // nothing: no file
    std::optional<Lines> lines;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

const ReadCase read_cases[] = {
    {"missing_file_is_nothing", std::nullopt, std::nullopt},
    {"empty_file_is_no_lines", "", Lines{}},
    {"complete_file", "1/2/2001\r\n-5\r\n12/25/2030\r\n9\r\n", Lines{"1/2/2001", "-5", "12/25/2030", "9"}},
    {"two_lines", "8/1/2006\r\n3\r\n", Lines{"8/1/2006", "3"}},
    {"lines_after_the_fourth_are_ignored", "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n", Lines{"a", "b", "c", "d"}},
    {"line_feeds_alone_end_lines", "a\nb\n", Lines{"a", "b"}},
    {"last_line_without_line_end_counts", "a\r\nb", Lines{"a", "b"}},
    {"empty_and_blank_lines_are_kept", "\r\n \r\nx\r\n", Lines{"", " ", "x"}},
    {"cr_inside_a_line_is_kept", "a\rb\r\n", Lines{"a\rb"}},
};

class ReadSettings : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadSettings, ReturnsTheLinesWithoutLineEnds) {
    const ReadCase& c = GetParam();
    ScratchDir dir;
    if (c.content) write_file(dir / "sendral.ini", *c.content);
    const SettingsLines read = read_countdown_settings(dir.path());
    EXPECT_EQ(read.lines, c.lines);
    EXPECT_EQ(read.failure, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadSettings, testing::ValuesIn(read_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// What may stand under the name and is refused is tested with the reading itself (platform/); here
// only that the failure reaches the window, naming the file.
TEST(ReadSettings, AFolderInPlaceOfTheFileIsReported) {
    ScratchDir dir;
    std::filesystem::create_directory(dir / "sendral.ini");
    const SettingsLines read = read_countdown_settings(dir.path());
    EXPECT_EQ(read.lines, std::nullopt);
    EXPECT_EQ(read.failure,
              "Cannot read \"" + (dir / "sendral.ini").string() + "\": not a plain file but a folder.");
}

TEST(ReadSettings, FileOfExactlyTheLimitIsRead) {
    ScratchDir dir;
    write_file(dir / "sendral.ini", "1/2/2001\r\n" + std::string(settings_size_limit - 10, ' '));
    const SettingsLines read = read_countdown_settings(dir.path());
    EXPECT_EQ(read.lines, (Lines{"1/2/2001", std::string(settings_size_limit - 10, ' ')}));
    EXPECT_EQ(read.failure, "");
}

TEST(ReadSettings, LinkToAFileIsReadAndLinkToNothingIsNoFile) {
    if (test_support::on_windows) GTEST_SKIP() << "needs a symbolic link";
    ScratchDir dir;
    write_file(dir / "kept.ini", "8/1/2006\r\n3\r\n");
    std::filesystem::create_symlink("kept.ini", dir / "sendral.ini");
    EXPECT_EQ(read_countdown_settings(dir.path()).lines, (Lines{"8/1/2006", "3"}));
    std::filesystem::remove(dir / "kept.ini");
    const SettingsLines dangling = read_countdown_settings(dir.path());
    EXPECT_EQ(dangling.lines, std::nullopt);
    EXPECT_EQ(dangling.failure, "");
}

TEST(WriteSettings, FourTextsWithCrLfReplacingALongerFile) {
    ScratchDir dir;
    write_file(dir / "sendral.ini", "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n");
    EXPECT_EQ(write_countdown_settings({"12/13/2026", "-5", "", "5.5"}, dir.path()), "");
    EXPECT_EQ(read_file(dir / "sendral.ini"), "12/13/2026\r\n-5\r\n\r\n5.5\r\n");
}

TEST(WriteSettings, LineBreakInsideATextKeepsTheLinesInPlace) {
    ScratchDir dir;
    EXPECT_EQ(write_countdown_settings({"1/5\r\n/2006", "0", "x\ny", "0"}, dir.path()), "");
    EXPECT_EQ(read_file(dir / "sendral.ini"), "1/5  /2006\r\n0\r\nx y\r\n0\r\n");
}

TEST(WriteSettings, PipeIsRefusedWithoutWaitingForAReader) {
    if (test_support::on_windows) GTEST_SKIP() << "Windows has no named pipes in the file system";
    ScratchDir dir;
    test_support::make_fifo(dir / "sendral.ini");
    EXPECT_EQ(write_countdown_settings({"a", "b", "c", "d"}, dir.path()),
              "Cannot write \"" + (dir / "sendral.ini").string() + "\": not a plain file but a pipe.");
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "sendral.ini"));
}

TEST(WriteSettings, FailureNamesTheFile) {
    ScratchDir dir;
    std::filesystem::create_directory(dir / "sendral.ini");
    const std::string failed = write_countdown_settings({"a", "b", "c", "d"}, dir.path());
    EXPECT_NE(failed.find("sendral.ini"), std::string::npos) << failed;
    // The reason is the one of the failing call, not whatever errno held afterwards.
    const char* reason = test_support::on_windows ? "Permission denied" : "Is a directory";
    EXPECT_EQ(failed, "Cannot replace \"" + (dir / "sendral.ini").string() + "\": " + reason + ".");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A full disk at close: the old dates stay whole and the failure says why, with nothing left
// beside them. Truncating in place used to leave an empty file here.
TEST(WriteSettings, FullDiskKeepsTheOldFileWhole) {
    if (!test_support::DiskFull::available()) GTEST_SKIP() << "no file size limit on Windows";
    ScratchDir dir;
    const std::string old = "1/2/2001\r\n-5\r\n12/25/2030\r\n9\r\n";
    write_file(dir / "sendral.ini", old);
    std::string failed;
    {
        test_support::DiskFull full(4);
        failed = write_countdown_settings({"12/13/2026", "-5", "1/1/2030", "5.5"}, dir.path());
    }
    EXPECT_EQ(failed, "Cannot write \"" + (dir / "sendral.ini").string() + "\": File too large.");
    EXPECT_EQ(read_file(dir / "sendral.ini"), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// The settings file is the person's: one they linked into a folder of their own (dotfiles) stays a
// link and the file it leads to gets the four lines; one they made read-only is not replaced.
TEST(WriteSettings, ALinkIsWrittenThroughAndAReadOnlyFileKept) {
    namespace fs = std::filesystem;
    ScratchDir dir;
    const std::string lines = "1/2/2001\r\n0\r\n1/3/2001\r\n0\r\n";
    if (!test_support::on_windows) {  // where only administrators make symbolic links
        fs::create_directory(dir / "dotfiles");
        write_file(dir / "dotfiles" / "sendral.ini", "a\r\n");
        fs::create_symlink(fs::path("dotfiles") / "sendral.ini", dir / "sendral.ini");
        EXPECT_EQ(write_countdown_settings({"1/2/2001", "0", "1/3/2001", "0"}, dir.path()), "");
        EXPECT_TRUE(fs::is_symlink(dir / "sendral.ini"));
        EXPECT_EQ(read_file(dir / "dotfiles" / "sendral.ini"), lines);
        fs::remove(dir / "sendral.ini");
    }
    write_file(dir / "sendral.ini", lines);
    fs::permissions(dir / "sendral.ini", fs::perms::owner_read);
    EXPECT_EQ(write_countdown_settings({"5/5/2005", "1", "", "0"}, dir.path()),
              "Cannot replace \"" + (dir / "sendral.ini").string() + "\": the file is read-only.");
    fs::permissions(dir / "sendral.ini", fs::perms::owner_all);
    EXPECT_EQ(read_file(dir / "sendral.ini"), lines);
}

struct ScheduleCase {
    const char* name;
    int millisecond;
    int delay;
};

void PrintTo(const ScheduleCase& c, std::ostream* os) { *os << c.name; }

const ScheduleCase schedule_cases[] = {
    {"on_the_second_waits_a_whole_second", 0, 1000 + tick_margin_ms},
    {"a_tick_on_time_waits_until_the_same_point_of_the_next_second", tick_margin_ms, 1000},
    {"mid_second", 500, 500 + tick_margin_ms},
    {"just_before_the_second_still_lands_after_it", 999, 1 + tick_margin_ms},
};

class TickSchedule : public testing::TestWithParam<ScheduleCase> {};

TEST_P(TickSchedule, LandsJustAfterTheNextWholeSecond) {
    const ScheduleCase& c = GetParam();
    EXPECT_EQ(milliseconds_to_next_second(c.millisecond), c.delay);
}

INSTANTIATE_TEST_SUITE_P(Cases, TickSchedule, testing::ValuesIn(schedule_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sendral
