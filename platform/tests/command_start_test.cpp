// The command start on Windows with the real command interpreter: batch files in scratch folders
// (whose names hold a blank), the recording stand-in for the suite's programs beside this test,
// and the errors a user meets.

#include "platform/command_start.h"

#include <windows.h>

#include <chrono>
#include <cwctype>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/tests/exit_status.h"
#include "test_support/files.h"
#include "test_support/process.h"

namespace {

namespace fs = std::filesystem;
using platform::WindowStyle;
using platform::tests::exit_status;
using test_support::read_file;
using test_support::write_file;

// Runs under wine are slow to start; a run that never ends fails the test instead of hanging it.
constexpr std::chrono::minutes patience{2};

std::wstring in_quotes(const fs::path& path) { return L"\"" + path.wstring() + L"\""; }

// One start as the cases read it: the run, or why there is none.
struct Started {
    bool started = false;
    std::optional<platform::CommandRun> run;
    std::wstring err;
};

Started start_command(const std::wstring& line, WindowStyle style, const fs::path& folder = {}) {
    Started start;
    start.started = platform::start_command(line, style, folder, nullptr, start.run, start.err);
    return start;
}

class CommandStart : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(work);
        SetEnvironmentVariableW(L"RECORD_LOG", log.wstring().c_str());
    }
    void TearDown() override { SetEnvironmentVariableW(L"RECORD_LOG", nullptr); }

    std::string recorded() const { return fs::exists(log) ? read_file(log) : ""; }

    test_support::ScratchDir scratch;
    const fs::path work = scratch / "work folder";
    const fs::path log = scratch / "record.log";
};

TEST_F(CommandStart, RunsABatchFileInEachWindowStyleAndReportsItsEnd) {
    struct Case {
        const char* name;
        std::wstring line;
        fs::path batch_file;
        WindowStyle style;
        const char* last_line;
        unsigned long status;
        std::wstring failure;
    };
    const Case cases[] = {
        {"hidden, as the scorer runs", L"temp.bat", "temp.bat", WindowStyle::hidden, "exit /b 0", 0, L""},
        {"minimized, as the card run", L"temp.bat", "temp.bat", WindowStyle::minimized, "exit /b 3", 3,
         L"\"temp.bat\" ended with status 3."},
        {"normal, with a blank in the name", L"\"run me.bat\"", "run me.bat", WindowStyle::normal,
         "exit /b 0", 0, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(work / "result.txt");
        write_file(work / c.batch_file, std::string("@echo written>result.txt\r\n@") + c.last_line + "\r\n");

        Started start = start_command(c.line, c.style, work);
        ASSERT_TRUE(start.started) << fs::path(start.err).string();
        ASSERT_TRUE(start.run);
        EXPECT_TRUE(start.err.empty());
        ASSERT_TRUE(start.run->wait_for_end(patience));

        EXPECT_EQ(read_file(work / "result.txt"), "written\r\n");
        EXPECT_EQ(exit_status(*start.run), c.status);
        std::wstring failure;
        EXPECT_EQ(start.run->ended_well(failure), c.failure.empty());
        EXPECT_EQ(failure, c.failure);
    }
}

TEST_F(CommandStart, FindsTheSuitesProgramsBesideTheStartingProgram) {
    // This test lives in the build's bin folder beside the recorder; the batch file elsewhere.
    const std::string recorder = fs::path(RECORDER_PATH).filename().string();
    ASSERT_TRUE(fs::exists(platform::running_program_folder() / recorder));
    write_file(work / "answers.txt", "42");
    write_file(work / "temp.bat", recorder + " first <answers.txt >out.txt\r\n");

    Started start = start_command(L"temp.bat", WindowStyle::hidden, work);
    ASSERT_TRUE(start.run) << fs::path(start.err).string();
    ASSERT_TRUE(start.run->wait_for_end(patience));

    std::wstring failure;
    EXPECT_TRUE(start.run->ended_well(failure)) << fs::path(failure).string();
    EXPECT_EQ(recorded(), recorder + " [first] stdin=[42]\n");
    EXPECT_EQ(read_file(work / "out.txt"), "out of " + recorder + "\r\n");
}

// A batch line's program is seen while it runs, by its file name in any case, and no other is: the
// window counts a batch run as ended well once the viewer of its last line has started.
TEST_F(CommandStart, SeesTheProgramABatchLineStarted) {
    const std::string recorder = fs::path(RECORDER_PATH).filename().string();
    std::wstring shouted = fs::path(recorder).wstring();
    for (wchar_t& c : shouted) c = static_cast<wchar_t>(std::towupper(c));
    write_file(work / "temp.bat", recorder + " --sleep --sleep --sleep --sleep --sleep --sleep <nul\r\n");

    Started start = start_command(L"temp.bat", WindowStyle::hidden, work);
    ASSERT_TRUE(start.run) << fs::path(start.err).string();
    bool seen = false;
    bool other = false;
    const auto give_up = std::chrono::steady_clock::now() + patience;
    while (!start.run->wait_for_end(std::chrono::milliseconds(50)) &&
           std::chrono::steady_clock::now() < give_up) {
        seen = seen || start.run->started_program(shouted);
        other = other || start.run->started_program(L"notepad.exe");
    }
    EXPECT_TRUE(seen);
    EXPECT_FALSE(other);
    EXPECT_FALSE(start.run->started_program(shouted)) << "the program has ended";
}

// Wine's interpreter looks in the working folder first whatever the environment says, so this
// checks what Windows' interpreter is given to find the suite's programs before the working folder's.
TEST_F(CommandStart, TheBatchRunLooksInTheSuitesFolderThenTheWorkingFolder) {
    write_file(work / "temp.bat",
               "@echo %PATH%>path.txt\r\n@echo [%NoDefaultCurrentDirectoryInExePath%]>>path.txt\r\n");
    SetEnvironmentVariableW(L"NoDefaultCurrentDirectoryInExePath", L"");

    Started start = start_command(L"temp.bat", WindowStyle::hidden, work);
    SetEnvironmentVariableW(L"NoDefaultCurrentDirectoryInExePath", nullptr);
    ASSERT_TRUE(start.run) << fs::path(start.err).string();
    ASSERT_TRUE(start.run->wait_for_end(patience));

    const std::string seen = read_file(work / "path.txt");
    const std::string first = platform::running_program_folder().string() + ";" + work.string() + ";";
    EXPECT_EQ(seen.substr(0, first.size()), first) << seen;
    EXPECT_EQ(seen.substr(seen.size() - 5), "[1]\r\n") << seen;
}

TEST_F(CommandStart, RunsInTheCurrentFolderWhenNoneIsGiven) {
    write_file(work / "temp.bat", "@echo here>result.txt\r\n");
    const fs::path before = fs::current_path();
    fs::current_path(work);
    Started start = start_command(L"temp.bat", WindowStyle::hidden);
    fs::current_path(before);

    ASSERT_TRUE(start.run) << fs::path(start.err).string();
    ASSERT_TRUE(start.run->wait_for_end(patience));
    EXPECT_EQ(read_file(work / "result.txt"), "here\r\n");
}

TEST_F(CommandStart, SaysWhyALineCannotStart) {
    write_file(work / "temp.bat", "@exit /b 0\r\n");
    write_file(scratch / "a file", "");
    const fs::path suite = platform::running_program_folder();
    struct Case {
        const char* name;
        std::wstring line;
        fs::path folder;
        std::wstring failure;
    };
    const Case cases[] = {
        {"missing batch file", L"nosuch.bat", work,
         L"The batch file \"nosuch.bat\" does not exist in " + work.wstring() + L"."},
        {"missing program", L"nosuch.exe out.txt", work,
         L"The program \"nosuch.exe\" was not found in " + work.wstring() + L", beside this program in " +
             suite.wstring() + L" or on the PATH."},
        {"program in a folder that lacks it", L"tools\\platform_recorder.exe", work,
         L"The program \"tools\\platform_recorder.exe\" was not found in " + work.wstring() +
             L", beside this program in " + suite.wstring() + L" or on the PATH."},
        {"missing working folder", L"temp.bat", scratch / "gone",
         L"The working folder " + in_quotes(scratch / "gone") + L" does not exist or is not a folder."},
        {"working folder that is a file", L"temp.bat", scratch / "a file",
         L"The working folder " + in_quotes(scratch / "a file") + L" does not exist or is not a folder."},
        {"blank line", L"  ", work, L"No command was given."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Started start = start_command(c.line, WindowStyle::hidden, c.folder);
        EXPECT_FALSE(start.started);
        EXPECT_FALSE(start.run);
        EXPECT_EQ(start.err, c.failure);
    }
}

// A word without an extension may be one of the interpreter's own commands, so only the
// interpreter can tell that it names nothing.
TEST_F(CommandStart, ReportsACommandTheInterpreterDoesNotKnowAtItsEnd) {
    Started start = start_command(L"nosuchcommand", WindowStyle::hidden, work);
    ASSERT_TRUE(start.run) << fs::path(start.err).string();
    ASSERT_TRUE(start.run->wait_for_end(patience));
    EXPECT_EQ(exit_status(*start.run), 9009u);
    std::wstring failure;
    EXPECT_FALSE(start.run->ended_well(failure));
    EXPECT_EQ(failure,
              L"\"nosuchcommand\" names a program, batch file or command that the "
              L"command interpreter did not find (status 9009).");
}

// Folder names are never part of the command line: the interpreter's special characters in them,
// and the PATH's separator in the suite's folder, change nothing of what runs.
TEST_F(CommandStart, OddFolderNamesChangeNothingOfWhatRuns) {
    const fs::path suite = scratch / "suite 100% & (x);y^!";
    const fs::path odd_work = scratch / "work %PATH% & echo (y) ^;";
    fs::create_directories(suite);
    fs::create_directories(odd_work);
    fs::copy_file(COMMAND_START_DRIVER_PATH, suite / "command_start_driver.exe");
    fs::copy_file(RECORDER_PATH, suite / "platform_recorder.exe");
    write_file(odd_work / "answers.txt", "7");
    write_file(odd_work / "temp.bat", "platform_recorder.exe <answers.txt >out.txt\r\n");

    const auto result =
        test_support::run_program(suite / "command_start_driver.exe", {"temp.bat"}, "", odd_work);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(recorded(), "platform_recorder.exe stdin=[7]\n");
    EXPECT_EQ(read_file(odd_work / "out.txt"), "out of platform_recorder.exe\r\n");
}

}  // namespace
