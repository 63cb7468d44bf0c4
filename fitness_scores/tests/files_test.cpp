// The working files compared byte for byte, the settings file read back as it was saved, and the
// failure sentences that the window shows.

#include "fitness_scores/files.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "test_support/disk_full.h"
#include "test_support/files.h"
#include "test_support/system.h"

namespace fitness_scores {
namespace {

using test_support::read_file;
using test_support::write_file;

// The operations with their failure as the result, empty on success; a failure must come with a
// sentence and a success without one.
std::string failure_of(bool done, const std::string& err) {
    EXPECT_EQ(done, err.empty()) << err;
    return done ? std::string() : err;
}
std::string write_batch_file(bool cap, const std::filesystem::path& folder) {
    std::string err;
    return failure_of(fitness_scores::write_batch_file(cap, folder, err), err);
}
std::string write_roster_file(std::string_view text, const std::filesystem::path& folder) {
    std::string err;
    return failure_of(fitness_scores::write_roster_file(text, folder, err), err);
}
std::string save_settings(std::string_view text, const std::filesystem::path& folder) {
    std::string err;
    return failure_of(fitness_scores::save_settings(text, folder, err), err);
}
struct LoadedSettings {
    std::optional<std::string> text;
    std::string failure;
};
LoadedSettings load_settings(const std::filesystem::path& folder) {
    LoadedSettings loaded;
    std::string err;
    loaded.failure = failure_of(fitness_scores::load_settings(folder, &loaded.text, err), err);
    return loaded;
}

class VemoGuiFilesTest : public ::testing::Test {
protected:
    test_support::ScratchDir dir;
};

// --- The batch file and the roster file ------------------------------------------------------

struct WriterCase {
    const char* name;
    const char* file;
    std::string (*write)(const std::filesystem::path& folder);
    std::string bytes;
};
void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.name; }

const std::string ted = "Ted\r\n23\r\nM\r\n45\r\n45\r\n14\r\n20\r\n";
const std::string checks = "if errorlevel 3 exit /b 3\r\nif not errorlevel 0 exit /b 3\r\n";
const std::string batch_lines = checks + "u2d.exe output.txt\r\n" + checks + "notepad.exe output.txt\r\n";

const WriterCase writer_cases[] = {
    {"batch_without_cap", batch_file_name, [](const auto& f) { return write_batch_file(false, f); },
     "vemo.exe vemo.txt 2>output.txt\r\n" + batch_lines},
    {"batch_with_cap", batch_file_name, [](const auto& f) { return write_batch_file(true, f); },
     "vemo.exe vemo.txt max_100 2>output.txt\r\n" + batch_lines},
    {"roster_initial_text_one_word_per_line", roster_file_name,
     [](const auto& f) { return write_roster_file("Ted 23 M 45 45 14 20\r\n", f); }, ted + "\r\nquit\r\n"},
    {"roster_two_blanks_give_an_empty_line", roster_file_name,
     [](const auto& f) { return write_roster_file("Ted  23", f); }, "Ted\r\n\r\n23\r\nquit\r\n"},
    {"roster_typed_line_break_stays_crlf", roster_file_name,
     [](const auto& f) { return write_roster_file("Ted 23\r\nAnn 31", f); },
     "Ted\r\n23\r\nAnn\r\n31\r\nquit\r\n"},
    {"roster_tab_kept_as_is", roster_file_name, [](const auto& f) { return write_roster_file("Ted\t23", f); },
     "Ted\t23\r\nquit\r\n"},
    {"roster_empty_text", roster_file_name, [](const auto& f) { return write_roster_file("", f); },
     "\r\nquit\r\n"},
};

class WriterTest : public VemoGuiFilesTest, public ::testing::WithParamInterface<WriterCase> {};

TEST_P(WriterTest, WritesExactBytesOverALongerOldFile) {
    const WriterCase& c = GetParam();
    write_file(dir / c.file, std::string(200, 'x') + "\n");
    EXPECT_EQ(c.write(dir.path()), "");
    EXPECT_EQ(read_file(dir / c.file), c.bytes);
}

TEST_P(WriterTest, NamesTheFileAndTheReasonWhenItCannotBeWritten) {
    const WriterCase& c = GetParam();
    std::filesystem::create_directory(dir / c.file);  // root may write anywhere, but not over a folder
    const std::string failure = c.write(dir.path());
    EXPECT_NE(failure.find(std::string(c.file) + '"'), std::string::npos) << failure;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "a new file was left";
    // Windows refuses to open a folder as a file with "access denied".
    const char* reason = test_support::on_windows ? "Permission denied" : "Is a directory";
    EXPECT_NE(failure.find(reason), std::string::npos) << failure;
}

INSTANTIATE_TEST_SUITE_P(VemoGuiWriters, WriterTest, ::testing::ValuesIn(writer_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The settings file -----------------------------------------------------------------------

struct RoundTripCase {
    const char* name;
    std::string text;
};
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

const RoundTripCase round_trip_cases[] = {
    {"initial_text", "Ted 23 M 45 45 14 20\r\n"},
    {"three_line_roster", "Ted 23 M 45 45 14 20\r\nAnn 31 F 20 40 15 0\r\nBob 45 M 30 30 16 59\r\n"},
    {"last_line_without_line_end", "Ted 23 M 45 45 14 20\r\nAnn 31 F 20 40 15 0"},
    {"empty_text", ""},
};

class RoundTripTest : public VemoGuiFilesTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(RoundTripTest, SavedTextComesBackUnchangedOverTwoRestarts) {
    const std::string& text = GetParam().text;
    ASSERT_EQ(save_settings(text, dir.path()), "");
    EXPECT_EQ(read_file(dir / settings_file_name), text + "\r\n");
    for (int restart = 1; restart <= 2; ++restart) {
        LoadedSettings loaded = load_settings(dir.path());
        ASSERT_EQ(loaded.failure, "");
        ASSERT_EQ(loaded.text, text) << "restart " << restart;
        ASSERT_EQ(save_settings(*loaded.text, dir.path()), "");
    }
    EXPECT_EQ(read_file(dir / settings_file_name), text + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(VemoGuiSettings, RoundTripTest, ::testing::ValuesIn(round_trip_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct LoadCase {
    const char* name;
    std::string bytes;
    std::string text;
};
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

const LoadCase load_cases[] = {
    {"empty_file_gives_empty_text", "", ""},
    {"earlier_one_line_form_loads_as_before", "Ted 23 M 45 45 14 20\r\n\r\n", "Ted 23 M 45 45 14 20\r\n"},
    {"file_without_final_line_end_loads_whole", "Ted 23\r\nAnn 31", "Ted 23\r\nAnn 31"},
};

class LoadTest : public VemoGuiFilesTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadTest, ReadsTheTextOfTheFile) {
    write_file(dir / settings_file_name, GetParam().bytes);
    LoadedSettings loaded = load_settings(dir.path());
    EXPECT_EQ(loaded.failure, "");
    EXPECT_EQ(loaded.text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(VemoGuiSettings, LoadTest, ::testing::ValuesIn(load_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VemoGuiFilesTest, FirstStartWithoutSettingsIsNoFailure) {
    LoadedSettings loaded = load_settings(dir.path());
    EXPECT_FALSE(loaded.text.has_value());
    EXPECT_EQ(loaded.failure, "");
}

// What may stand under "vemo.ini" and is refused is tested with the reading itself (platform/);
// here only that the window is given the sentence, naming the file.
TEST_F(VemoGuiFilesTest, AFolderInPlaceOfTheSettingsIsReported) {
    std::filesystem::create_directory(dir / settings_file_name);
    LoadedSettings loaded = load_settings(dir.path());
    EXPECT_FALSE(loaded.text.has_value());
    EXPECT_EQ(loaded.failure,
              "Cannot read \"" + (dir / settings_file_name).string() + "\": not a plain file but a folder.");
}

TEST_F(VemoGuiFilesTest, SettingsOfExactlyTheLimitLoadWhole) {
    const std::string roster(settings_size_limit - 2, 'x');
    write_file(dir / settings_file_name, roster + "\r\n");
    LoadedSettings loaded = load_settings(dir.path());
    EXPECT_EQ(loaded.failure, "");
    EXPECT_EQ(loaded.text, roster);
}

// Whatever is saved is loaded at the next start: the largest roster that fits goes both ways, and
// one byte more is refused at saving, the last saved roster kept, as it would be at loading.
TEST_F(VemoGuiFilesTest, OneLimitForSavingAndLoading) {
    const std::string largest(settings_size_limit - 2, 'x');
    ASSERT_EQ(save_settings(largest, dir.path()), "");
    EXPECT_EQ(load_settings(dir.path()).text, largest);

    const std::string file = (dir / settings_file_name).string();
    EXPECT_EQ(save_settings(largest + "y", dir.path()),
              "Cannot write \"" + file +
                  "\": the roster takes 1048577 bytes, more than the 1048576 that are read back at start.");
    EXPECT_EQ(read_file(dir / settings_file_name), largest + "\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    write_file(dir / settings_file_name, largest + "y\r\n");
    EXPECT_EQ(load_settings(dir.path()).failure, "Cannot read \"" + file + "\": larger than 1048576 bytes.");
}

// A full disk at close: the last saved roster stays whole (never empty or cut), the failure names
// the file and the reason, and no new file is left beside it.
TEST_F(VemoGuiFilesTest, FailedSaveKeepsTheLastSavedRoster) {
    if (!test_support::DiskFull::available()) GTEST_SKIP() << "no file size limit on Windows";
    write_file(dir / settings_file_name, "Ann 31 F 20 40 15 0\r\n");
    std::string failure;
    {
        test_support::DiskFull full(10);
        failure = save_settings("Ted 23 M 45 45 14 20\r\nBo 40 M 10 10 20 0\r\n", dir.path());
    }
    EXPECT_EQ(failure, "Cannot write \"" + (dir / settings_file_name).string() + "\": File too large.");
    EXPECT_EQ(read_file(dir / settings_file_name), "Ann 31 F 20 40 15 0\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(VemoGuiFilesTest, SaveOverAFolderFailsAndLeavesNoSideFile) {
    std::filesystem::create_directory(dir / settings_file_name);
    const std::string failure = save_settings("Ted", dir.path());
    EXPECT_NE(failure.find("vemo.ini\""), std::string::npos) << failure;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// What a fixed side file name allowed: a link planted under it made the save write elsewhere.
TEST_F(VemoGuiFilesTest, ALinkBesideTheSettingsIsNeverFollowed) {
    if (test_support::on_windows) GTEST_SKIP() << "needs a symbolic link";
    write_file(dir / "elsewhere.txt", "keep");
    std::filesystem::create_symlink("elsewhere.txt", dir / "vemo.ini.new");
    EXPECT_EQ(save_settings("Ted", dir.path()), "");
    EXPECT_EQ(read_file(dir / "elsewhere.txt"), "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(dir / settings_file_name));
    EXPECT_EQ(read_file(dir / settings_file_name), "Ted\r\n");
}

// The settings file is the person's: a symbolic link of theirs (into a dotfiles folder) stays a
// link and the file it leads to gets the roster; a second name of another file cannot be reached
// by a rename, so the roster is saved as a file of its own and the other name keeps its bytes.
TEST_F(VemoGuiFilesTest, SettingsAreWrittenThroughTheirOwnersLink) {
    for (const bool symbolic : {true, false}) {
        SCOPED_TRACE(symbolic ? "symbolic" : "hard");
        if (symbolic && test_support::on_windows) continue;  // needs administrators there
        write_file(dir / "elsewhere.ini", "Ann\r\n");
        std::filesystem::remove(dir / settings_file_name);
        if (symbolic)
            std::filesystem::create_symlink("elsewhere.ini", dir / settings_file_name);
        else
            std::filesystem::create_hard_link(dir / "elsewhere.ini", dir / settings_file_name);
        EXPECT_EQ(save_settings("Ted", dir.path()), "");
        EXPECT_EQ(std::filesystem::is_symlink(dir / settings_file_name), symbolic);
        EXPECT_EQ(read_file(dir / settings_file_name), "Ted\r\n");
        EXPECT_EQ(read_file(dir / "elsewhere.ini"), symbolic ? "Ted\r\n" : "Ann\r\n");
    }
}

// A roster file made read-only is not replaced, and the save says so.
TEST_F(VemoGuiFilesTest, AReadOnlySettingsFileIsKept) {
    write_file(dir / settings_file_name, "Ann\r\n");
    std::filesystem::permissions(dir / settings_file_name, std::filesystem::perms::owner_read);
    EXPECT_EQ(save_settings("Ted", dir.path()),
              "Cannot replace \"" + (dir / settings_file_name).string() + "\": the file is read-only.");
    std::filesystem::permissions(dir / settings_file_name, std::filesystem::perms::owner_all);
    EXPECT_EQ(read_file(dir / settings_file_name), "Ann\r\n");
}

// "output.txt" is written by the batch file's redirection, through its name: a second name of
// another file there is removed first, and the report's own file is left for the run.
TEST_F(VemoGuiFilesTest, AReportNameSharedWithAnotherFileIsFreedBeforeTheRun) {
    write_file(dir / "elsewhere.txt", "someone's file");
    std::filesystem::create_hard_link(dir / "elsewhere.txt", dir / report_file_name);
    std::string err;
    ASSERT_TRUE(free_report_name(dir.path(), err)) << err;
    EXPECT_FALSE(std::filesystem::exists(dir / report_file_name));
    EXPECT_EQ(read_file(dir / "elsewhere.txt"), "someone's file");

    write_file(dir / report_file_name, "the last report");
    ASSERT_TRUE(free_report_name(dir.path(), err)) << err;
    EXPECT_EQ(read_file(dir / report_file_name), "the last report");
}

}  // namespace
}  // namespace fitness_scores
