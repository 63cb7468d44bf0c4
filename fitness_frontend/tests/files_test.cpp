// The working files compared byte for byte, the settings file read back as it was saved, and the
// failure sentences that the window shows.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "fitness_frontend/files.h"
#include "test_support/files.h"
#include "test_support/system.h"

namespace vemo_gui {
namespace {

using test_support::read_file;
using test_support::write_file;

// Each test gets a fresh fixture, so every test writes into its own scratch folder, which is
// passed to each writer and to the settings functions as their folder.
class VemoGuiFilesTest : public ::testing::Test {
protected:
    test_support::ScratchDir dir;
};

// --- The batch file and the roster file ------------------------------------------------------

struct WriterCase {
    const char* name;
    const char* file;
    // Puts both writers behind one signature so that the two writer tests run the same way for the
    // batch file and the roster file; the tests expect an empty string on success and, otherwise,
    // the failure sentence.
    std::string (*write)(const std::filesystem::path& folder);
    std::string bytes;
};
// Lets gtest print a failing case by its name rather than as the struct's raw bytes.
void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.name; }

// The expected roster bytes follow one rule: each blank becomes CR LF, a CR LF already there
// stays, and "\r\nquit\r\n" is added at the end. For example, "Ted 23\r\nAnn 31" becomes
// "Ted\r\n23\r\nAnn\r\n31" plus "\r\nquit\r\n", and "" becomes just "\r\nquit\r\n".
const std::string ted = "Ted\r\n23\r\nM\r\n45\r\n45\r\n14\r\n20\r\n";
// Both batch cases end with these two lines. Their first lines differ only by " max_100" before
// the redirection when the cap is on.
const std::string batch_lines = "u2d.exe output.txt\r\nnotepad.exe output.txt\r\n";

// The roster cases include two blanks in a row, which give an empty line, a tab, which is not a
// separator, and empty text, which still ends with the quit line.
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

// Combines the scratch-folder fixture with the case parameter, so each writer case runs in a
// folder of its own.
class WriterTest : public VemoGuiFilesTest, public ::testing::WithParamInterface<WriterCase> {};

// The old file holds 201 bytes, more than any expected content. Matching bytes afterwards
// therefore show that nothing of the old file's tail is left behind.
TEST_P(WriterTest, WritesExactBytesOverALongerOldFile) {
    const WriterCase& c = GetParam();
    write_file(dir / c.file, std::string(200, 'x') + "\n");
    EXPECT_EQ(c.write(dir.path()), "");
    EXPECT_EQ(read_file(dir / c.file), c.bytes);
}

// A folder under the file's name makes the write fail on every platform. The failure must name the
// file in quotes and carry the system's own reason.
TEST_P(WriterTest, NamesTheFileAndTheReasonWhenItCannotBeWritten) {
    const WriterCase& c = GetParam();
    std::filesystem::create_directory(dir / c.file);  // root may write anywhere, but not over a folder
    const std::string failure = c.write(dir.path());
    EXPECT_NE(failure.find('"' + std::string(c.file) + '"'), std::string::npos) << failure;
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

// Covers a roster without a final line end and an empty roster. Both must survive the CR LF that
// saving adds.
const RoundTripCase round_trip_cases[] = {
    {"initial_text", "Ted 23 M 45 45 14 20\r\n"},
    {"three_line_roster", "Ted 23 M 45 45 14 20\r\nAnn 31 F 20 40 15 0\r\nBob 45 M 30 30 16 59\r\n"},
    {"last_line_without_line_end", "Ted 23 M 45 45 14 20\r\nAnn 31 F 20 40 15 0"},
    {"empty_text", ""},
};

class RoundTripTest : public VemoGuiFilesTest, public ::testing::WithParamInterface<RoundTripCase> {};

// Saving always writes the text plus one CR LF, so "" is stored as "\r\n". Loading removes exactly
// that one CR LF again, so the text comes back unchanged. Two more load and save cycles prove that
// the CR LF pairs do not pile up.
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

// Only one final CR LF is taken off when loading. The one-line form "…20\r\n\r\n" gives "…20\r\n",
// and a file without a final CR LF comes back whole. An empty file gives empty text, not an absent
// one.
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

// A missing file gives no text and no failure. This is how a first start differs from an empty
// file, which gives empty text.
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

// limit - 2 characters plus CR LF make a file of exactly settings_size_limit bytes. It must load,
// and the text comes back without the CR LF.
TEST_F(VemoGuiFilesTest, SettingsOfExactlyTheLimitLoadWhole) {
    const std::string roster(settings_size_limit - 2, 'x');
    write_file(dir / settings_file_name, roster + "\r\n");
    LoadedSettings loaded = load_settings(dir.path());
    EXPECT_EQ(loaded.failure, "");
    EXPECT_EQ(loaded.text, roster);
}

// A folder at "vemo.ini.new" stops the new content from being written. The failure still names
// "vemo.ini", and the last saved roster keeps its bytes.
TEST_F(VemoGuiFilesTest, FailedSaveKeepsTheLastSavedRoster) {
    write_file(dir / settings_file_name, "Ann 31 F 20 40 15 0\r\n");
    std::filesystem::create_directory(dir / "vemo.ini.new");  // the new content cannot be written
    const std::string failure = save_settings("Ted 23 M 45 45 14 20\r\n", dir.path());
    EXPECT_NE(failure.find("\"vemo.ini\""), std::string::npos) << failure;
    EXPECT_EQ(read_file(dir / settings_file_name), "Ann 31 F 20 40 15 0\r\n");
}

// When "vemo.ini" itself is a folder, saving fails with a sentence naming it, and no
// "vemo.ini.new" is left in the folder.
TEST_F(VemoGuiFilesTest, SaveOverAFolderFailsAndLeavesNoSideFile) {
    std::filesystem::create_directory(dir / settings_file_name);
    const std::string failure = save_settings("Ted", dir.path());
    EXPECT_NE(failure.find("\"vemo.ini\""), std::string::npos) << failure;
    EXPECT_FALSE(std::filesystem::exists(dir / "vemo.ini.new"));
}

}  // namespace
}  // namespace vemo_gui
