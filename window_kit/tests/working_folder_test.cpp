// Where a window program keeps its files: the choice of the folder from the arguments and the
// environment, and entering it, with real folders.

#include "window_kit/working_folder.h"

#include <filesystem>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "test_support/files.h"
#include "test_support/system.h"

namespace {

namespace fs = std::filesystem;
using test_support::permissions_text;

struct FolderCase {
    const char* name;
    const char* xdg_data_home;  // null: unset
    const char* home;           // null: unset
    const char* expected;       // empty: no folder can be told
};

void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

#ifdef _WIN32
#define ROOT "C:"
#else
#define ROOT ""
#endif

const FolderCase folder_cases[] = {
    {"xdg_data_home_wins", ROOT "/data/me", ROOT "/home/me", ROOT "/data/me/calculator-suite/vemo_gui"},
    {"unset_xdg_data_home_means_local_share", nullptr, ROOT "/home/me",
     ROOT "/home/me/.local/share/calculator-suite/vemo_gui"},
    {"empty_xdg_data_home_means_local_share", "", ROOT "/home/me",
     ROOT "/home/me/.local/share/calculator-suite/vemo_gui"},
    {"relative_xdg_data_home_is_ignored", "data", ROOT "/home/me",
     ROOT "/home/me/.local/share/calculator-suite/vemo_gui"},
    {"blanks_in_home", nullptr, ROOT "/home/my self",
     ROOT "/home/my self/.local/share/calculator-suite/vemo_gui"},
    {"no_home_at_all", nullptr, nullptr, ""},
    {"relative_home_and_no_xdg", "", "home", ""},
};

class UserDataFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(UserDataFolder, FollowsTheBaseDirectoryRules) {
    const FolderCase& c = GetParam();
    EXPECT_EQ(window_kit::user_data_folder("vemo_gui", c.xdg_data_home, c.home), fs::path(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, UserDataFolder, testing::ValuesIn(folder_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct OptionCase {
    const char* name;
    std::vector<const char*> argv;
    bool wanted;
};

void PrintTo(const OptionCase& c, std::ostream* out) { *out << c.name; }

const OptionCase option_cases[] = {
    {"no_arguments", {"sendral"}, false},
    {"the_desktop_entry_option", {"sendral", "--user-data"}, true},
    {"among_other_words", {"sendral", "-style", "fusion", "--user-data"}, true},
    {"a_longer_word_is_not_it", {"sendral", "--user-data=x"}, false},
    {"a_shorter_word_is_not_it", {"sendral", "--user"}, false},
    {"the_program_name_is_not_an_argument", {"--user-data"}, false},
};

class UserDataOption : public testing::TestWithParam<OptionCase> {};

TEST_P(UserDataOption, IsOneExactWord) {
    const OptionCase& c = GetParam();
    EXPECT_EQ(window_kit::wants_user_data(static_cast<int>(c.argv.size()), c.argv.data()), c.wanted);
}

INSTANTIATE_TEST_SUITE_P(Cases, UserDataOption, testing::ValuesIn(option_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each test enters a folder; the one the test program started in is restored afterwards.
class EnterFolder : public testing::Test {
protected:
    void TearDown() override { fs::current_path(start_); }

    fs::path start_ = fs::current_path();
    test_support::ScratchDir scratch_;
};

TEST_F(EnterFolder, CreatesMissingParentsAndEntersTheFolder) {
    const fs::path folder = scratch_ / "share" / "calculator-suite" / "sendral";
    std::string err;
    EXPECT_TRUE(window_kit::enter_folder(folder, err)) << err;
    EXPECT_TRUE(fs::equivalent(fs::current_path(), folder));
    if (!test_support::on_windows) {
        // Made by us, so only their owner may look inside; the scratch folder itself is left alone.
        EXPECT_EQ(permissions_text(fs::status(scratch_ / "share").permissions()), "rwx------");
        EXPECT_EQ(permissions_text(fs::status(folder).permissions()), "rwx------");
    }
}

TEST_F(EnterFolder, KeepsAnExistingFolderAndItsFiles) {
    const fs::path folder = scratch_ / "sendral";
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    test_support::write_file(folder / "sendral.ini", "kept");
    std::string err;
    EXPECT_TRUE(window_kit::enter_folder(folder, err)) << err;
    EXPECT_EQ(test_support::read_file("sendral.ini"), "kept");
    // A mode the user chose stays.
    EXPECT_EQ(permissions_text(fs::status(folder).permissions() & fs::perms::group_read), "---r-----");
}

TEST_F(EnterFolder, SaysWhyWhenAFileStandsInTheWay) {
    test_support::write_file(scratch_ / "share", "not a folder");
    std::string failure;
    EXPECT_FALSE(window_kit::enter_folder(scratch_ / "share" / "calculator-suite", failure));
    EXPECT_NE(failure.find("share"), std::string::npos) << failure;
    EXPECT_TRUE(fs::equivalent(fs::current_path(), start_));
}

// The whole choice as main() makes it, with the environment of a desktop entry's start. On Windows
// the folder is the known folder of the user's local application data, which no variable moves.
TEST_F(EnterFolder, TheDesktopEntryOptionMovesIntoTheUsersDataFolder) {
    if (test_support::on_windows) GTEST_SKIP() << "the user's own folder; see TheUsersFoldersOnWindows";
    const fs::path data = scratch_ / "data";
    const test_support::EnvironmentVariable data_home("XDG_DATA_HOME", data.string());
    const char* with_option[] = {"mervak_win", "--user-data"};
    std::string notice;
    std::string err;
    EXPECT_TRUE(window_kit::choose_working_folder("mervak_win", {}, 2, with_option, notice, err)) << err;
    EXPECT_TRUE(fs::equivalent(fs::current_path(), data / "calculator-suite" / "mervak_win"));

    fs::current_path(start_);
    const char* without[] = {"mervak_win"};
    EXPECT_TRUE(window_kit::choose_working_folder("mervak_win", {}, 1, without, notice, err)) << err;
    EXPECT_TRUE(fs::equivalent(fs::current_path(), start_));
    EXPECT_EQ(notice, "");
}

// Windows: the suite's folder under the local application data, and Documents, where the shortcuts
// of earlier installs started the programs.
TEST(UserData, TheUsersFoldersOnWindows) {
    window_kit::UserData found;
    std::string err;
    ASSERT_TRUE(window_kit::find_user_data("vemo_gui", found, err)) << err;
    if (!test_support::on_windows) {
        EXPECT_EQ(found.earlier, fs::path());
        return;
    }
    EXPECT_TRUE(found.folder.is_absolute()) << found.folder;
    EXPECT_EQ(found.folder.filename(), "vemo_gui");
    EXPECT_EQ(found.folder.parent_path().filename(), "Calculator Suite");
    EXPECT_EQ(found.earlier.filename(), "Documents");
    EXPECT_TRUE(found.earlier.is_absolute()) << found.earlier;
}

// An earlier version's settings, in the system's code page, come over byte for byte and stay where
// they were; another program's are left alone, and one that cannot be read is named while the
// others still come.
TEST_F(EnterFolder, TakesOverTheEarlierSettingsAndLeavesThem) {
    const fs::path earlier = scratch_ / "Documents";
    fs::create_directories(earlier / "notes.ini");  // a folder where a settings file was expected
    const std::string roster = "Zo\xEB 23 M 45 45 14 20\r\n";
    test_support::write_file(earlier / "vemo.ini", roster);
    test_support::write_file(earlier / "sendral.ini", "sendral's\r\n");
    std::string err;
    ASSERT_TRUE(window_kit::enter_folder(scratch_ / "Calculator Suite" / "vemo_gui", err)) << err;

    EXPECT_TRUE(window_kit::take_over_settings(earlier, {"vemo.ini", "absent.ini"}, err)) << err;
    EXPECT_EQ(test_support::read_file("vemo.ini"), roster);
    EXPECT_FALSE(fs::exists("sendral.ini"));
    EXPECT_FALSE(fs::exists("absent.ini"));
    EXPECT_EQ(test_support::read_file(earlier / "vemo.ini"), roster);

    fs::remove("vemo.ini");
    EXPECT_FALSE(window_kit::take_over_settings(earlier, {"notes.ini", "vemo.ini"}, err));
    EXPECT_NE(err.find("notes.ini"), std::string::npos) << err;
    EXPECT_EQ(test_support::read_file("vemo.ini"), roster);
}

}  // namespace
