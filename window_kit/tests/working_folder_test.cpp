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

// The whole choice as main() makes it, with the environment of a desktop entry's start.
TEST_F(EnterFolder, TheDesktopEntryOptionMovesIntoTheUsersDataFolder) {
    const fs::path data = scratch_ / "data";
    const test_support::EnvironmentVariable data_home("XDG_DATA_HOME", data.string());
    const char* with_option[] = {"mervak_win", "--user-data"};
    std::string err;
    EXPECT_TRUE(window_kit::choose_working_folder("mervak_win", 2, with_option, err)) << err;
    EXPECT_TRUE(fs::equivalent(fs::current_path(), data / "calculator-suite" / "mervak_win"));

    fs::current_path(start_);
    const char* without[] = {"mervak_win"};
    EXPECT_TRUE(window_kit::choose_working_folder("mervak_win", 1, without, err)) << err;
    EXPECT_TRUE(fs::equivalent(fs::current_path(), start_));
}

}  // namespace
