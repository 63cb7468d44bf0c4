// The real batch runner, copied with recording stand-ins for the suite's programs into a folder
// of its own, running batch files in another (working) folder.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "test_support/disk_full.h"
#include "test_support/files.h"
#include "test_support/pipe_watchdog.h"
#include "test_support/process.h"
#include "test_support/system.h"
#include "test_support/viewer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::ScratchDir;
using test_support::write_file;

class Runbat : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(suite);
        fs::create_directories(work);
        fs::copy_file(RUNBAT_PATH, suite / "runbat");
        for (const char* name : {"mervak", "vemo"}) fs::copy_file(RECORDER_PATH, suite / name);
        record_log.set(log.string());
    }

    // Writes `text` as the batch file `name` in the working folder and runs it there.
    test_support::ProcessResult run(std::string_view text, const std::string& name = "temp.bat") {
        write_file(work / name, text);
        return test_support::run_program(suite / "runbat", {name}, "", work);
    }

    std::string recorded() const { return fs::exists(log) ? read_file(log) : ""; }

    test_support::EnvironmentVariable record_log{"RECORD_LOG"};

    ScratchDir scratch;
    const fs::path suite = scratch / "suite folder";
    const fs::path work = scratch / "work folder";
    const fs::path log = scratch / "record.log";
};

TEST_F(Runbat, RedirectionsConnectTheProgramToTheFiles) {
    write_file(work / "temp.txt", "2\r\nVisa\r\n");
    const auto result =
        run("mervak.exe <temp.txt >temp2.txt 2>err.txt\r\nvemo.exe vemo.txt max_100 2> output.txt\r\n");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(recorded(), "mervak stdin=[2\r\nVisa\r\n]\nvemo [vemo.txt] [max_100] stdin=[]\n");
    EXPECT_EQ(read_file(work / "temp2.txt"), "out of mervak\n");
    EXPECT_EQ(read_file(work / "err.txt"), "err of mervak\n");
    EXPECT_EQ(read_file(work / "output.txt"), "err of vemo\n");
    EXPECT_EQ(result.out, "out of vemo\n");
}

// The window that started a run may have closed: its end of the runner's output pipes is gone.
// The engine's report must still be written, although every write to standard error fails.
TEST_F(Runbat, ARunOutlivesTheReaderOfItsOutput) {
    write_file(work / "temp.bat", "mervak.exe >temp2.txt\r\n");
    int pipe_ends[2];
    ASSERT_EQ(::pipe(pipe_ends), 0);
    ::close(pipe_ends[0]);
    const std::string runner = (suite / "runbat").string();
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const int no_input = ::open("/dev/null", O_RDONLY);
        if (::chdir(work.c_str()) != 0 || no_input < 0) ::_exit(126);
        ::dup2(no_input, 0);
        ::dup2(pipe_ends[1], 1);
        ::dup2(pipe_ends[1], 2);
        ::execl(runner.c_str(), runner.c_str(), "temp.bat", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipe_ends[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(read_file(work / "temp2.txt"), "out of mervak\n");
}

TEST_F(Runbat, EachLineWaitsForThePreviousOne) {
    const auto result = run("mervak.exe --sleep first\r\nvemo.exe second\r\n");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(recorded(), "mervak [--sleep] [first] stdin=[]\nvemo [second] stdin=[]\n");
}

TEST_F(Runbat, ProgramsComeFromTheRunnersFolderNotTheWorkingFolder) {
    // Impostors in the working folder would leave a mark if they ran.
    for (const char* name : {"mervak", "mervak.exe"}) {
        write_file(work / name, "#!/bin/sh\ntouch impostor_ran\n");
        fs::permissions(work / name, fs::perms::owner_all);
    }
    const auto result = run("mervak.exe\n");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(recorded(), "mervak stdin=[]\n");
    EXPECT_FALSE(fs::exists(work / "impostor_ran"));
}

// A viewer started from the last line may stay open long after the run; it must not hold the
// batch file open.
TEST_F(Runbat, ProgramsDoNotInheritTheBatchFile) {
    fs::remove(suite / "vemo");
    write_file(suite / "vemo",
               "#!/bin/sh\nfor fd in /proc/$$/fd/*; do readlink \"$fd\"; done >open_files.txt\n");
    fs::permissions(suite / "vemo", fs::perms::owner_all);
    const auto result = run("vemo.exe\r\n", "held.bat");
    EXPECT_EQ(result.status, 0) << result.err;
    const std::string open_files = read_file(work / "open_files.txt");
    EXPECT_NE(open_files.find("open_files.txt"), std::string::npos) << open_files;  // the listing worked
    EXPECT_EQ(open_files.find("held.bat"), std::string::npos) << open_files;
}

TEST_F(Runbat, AProgramsFailureStatusDoesNotStopTheFile) {
    // Status 1 of the card engine: the plan never pays off, and the report says so.
    const auto result = run("mervak.exe --status=1\r\nvemo.exe --status=2\r\nmervak.exe\r\n");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(recorded(), "mervak [--status=1] stdin=[]\nvemo [--status=2] stdin=[]\nmervak stdin=[]\n");
}

// A program whose output is lost (status 3, or killed) stops the file, so that nothing after it
// converts or shows a cut report; the runner says which line and why, and ends with status 3.
TEST_F(Runbat, ALostOutputStopsTheFileWithStatus3) {
    struct Case {
        const char* name;
        const char* batch;
        const char* message;
    };
    const Case cases[] = {
        {"status_3", "mervak.exe --fail >temp2.txt\r\nvemo.exe <temp2.txt >out.txt\r\n",
         "runbat: temp.bat line 1: mervak.exe could not write its output (status 3)\n"},
        {"killed", "mervak.exe --abort >temp2.txt\r\nvemo.exe <temp2.txt >out.txt\r\n",
         "runbat: temp.bat line 1: mervak.exe was ended by signal 6 (Aborted) before its output was whole\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(log);
        write_file(work / "temp2.txt", "older report");
        const auto result = run(c.batch);
        EXPECT_EQ(result.status, 3);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(recorded(), std::string("mervak [") +
                                  (c.name == std::string("killed") ? "--abort" : "--fail") + "] stdin=[]\n");
        EXPECT_FALSE(fs::exists(work / "out.txt"));
        // The cut output never took the old one's place.
        EXPECT_EQ(read_file(work / "temp2.txt"), "older report");
    }
}

// An output's name in the working folder may be a link planted there, to a file anywhere the user
// may write, or a second name of such a file: the program's output takes the name as a file of its
// own, and the file the link led to is never written.
TEST_F(Runbat, AnOutputThatIsALinkIsReplacedAndWhatItLedToIsKept) {
    write_file(work / "temp.txt", "2\r\n");
    const struct {
        const char* name;
        bool output_symbolic;  // the output's link is symbolic, the error's a hard one; or the reverse
    } cases[] = {{"symbolic_output_hard_error", true}, {"hard_output_symbolic_error", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(scratch / "precious.txt", "precious");
        write_file(scratch / "precious too.txt", "precious too");
        const auto plant = [](bool symbolic, const fs::path& target, const fs::path& at) {
            fs::remove(at);
            if (symbolic)
                fs::create_symlink(target, at);
            else
                fs::create_hard_link(target, at);
        };
        plant(c.output_symbolic, scratch / "precious.txt", work / "temp2.txt");
        plant(!c.output_symbolic, scratch / "precious too.txt", work / "err.txt");
        const auto result = run("mervak.exe <temp.txt >temp2.txt 2>err.txt\r\n");
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(read_file(scratch / "precious.txt"), "precious");
        EXPECT_EQ(read_file(scratch / "precious too.txt"), "precious too");
        for (const char* output : {"temp2.txt", "err.txt"}) {
            EXPECT_FALSE(fs::is_symlink(work / output)) << output;
            EXPECT_EQ(fs::hard_link_count(work / output), 1u) << output;
        }
        EXPECT_EQ(read_file(work / "temp2.txt"), "out of mervak\n");
        EXPECT_EQ(read_file(work / "err.txt"), "err of mervak\n");
    }
}

// A pipe under a redirection's name would hold the run, and the folder with it, until something
// opened its other end or wrote to it: it is named and the file stops, at once.
TEST_F(Runbat, APipeInARedirectionIsNamedAndNeverWaitedOn) {
    write_file(work / "temp.txt", "2\r\n");
    test_support::make_fifo(work / "pipe.txt");
    const struct {
        const char* name;
        const char* batch;
        bool silent_writer;  // someone holds the pipe's writing end and never writes
        const char* message;
    } cases[] = {
        {"input", "mervak.exe <pipe.txt >out.txt\r\n", false,
         "runbat: temp.bat line 1: cannot open pipe.txt for reading: not a plain file but a pipe\n"},
        {"input_with_a_silent_writer", "mervak.exe <pipe.txt >out.txt\r\n", true,
         "runbat: temp.bat line 1: cannot open pipe.txt for reading: not a plain file but a pipe\n"},
        {"output", "mervak.exe <temp.txt >pipe.txt\r\n", false,
         "runbat: temp.bat line 1: Cannot write \"pipe.txt\": not a plain file but a pipe.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::PipeWatchdog watchdog(work / "pipe.txt", c.silent_writer);
        const auto result = run(c.batch);
        EXPECT_FALSE(watchdog.fired());
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, c.message);
        EXPECT_EQ(recorded(), "");
        EXPECT_FALSE(fs::exists(work / "out.txt"));
        EXPECT_TRUE(fs::is_fifo(work / "pipe.txt"));
    }
}

// The checks that the front-ends' batch files hold after each program, for the command
// interpreter, which goes on after any status: run here as the interpreter runs them.
TEST_F(Runbat, ErrorlevelChecksEndTheFileAsTheInterpreterDoes) {
    struct Case {
        const char* name;
        const char* batch;
        int status;
        const char* recorded;
    };
    const Case cases[] = {
        {"lower_status_goes_on",
         "mervak.exe --status=1\r\nif errorlevel 3 exit /b 3\r\nif not errorlevel 0 exit /b "
         "3\r\nvemo.exe\r\n",
         0, "mervak [--status=1] stdin=[]\nvemo stdin=[]\n"},
        {"higher_status_ends", "mervak.exe --status=4\r\nIF ERRORLEVEL 3 EXIT /B 3\r\nvemo.exe\r\n", 3,
         "mervak [--status=4] stdin=[]\n"},
        {"not_ends_below_the_level", "mervak.exe --status=1\r\nif not errorlevel 2 exit /b 7\r\nvemo.exe\r\n",
         7, "mervak [--status=1] stdin=[]\n"},
        {"at_the_start_the_status_is_0", "if errorlevel 1 exit /b 3\r\nvemo.exe\r\n", 0, "vemo stdin=[]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(log);
        write_file(work / "temp2.txt", "older report");
        const auto result = run(c.batch);
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_EQ(recorded(), c.recorded);
        if (c.status != 0) {
            EXPECT_NE(result.err.find("ends the file with status"), std::string::npos) << result.err;
        }
    }
}

TEST_F(Runbat, AMissingProgramStopsTheFile) {
    const auto result = run("mervak.exe\r\nu2d.exe out.txt\r\nvemo.exe\r\n");
    EXPECT_NE(result.status, 0);
    EXPECT_EQ(recorded(), "mervak stdin=[]\n");
    EXPECT_NE(result.err.find("runbat: temp.bat line 2: cannot start "), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("u2d"), std::string::npos) << result.err;
}

TEST_F(Runbat, ARefusedLineStopsTheFileAndIsNamed) {
    const auto result = run("mervak.exe\r\n\r\nmervak.exe <temp.txt | vemo.exe\r\nvemo.exe\r\n");
    EXPECT_NE(result.status, 0);
    EXPECT_EQ(recorded(), "mervak stdin=[]\n");
    EXPECT_NE(result.err.find("runbat: temp.bat line 3: refused"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("mervak.exe <temp.txt | vemo.exe"), std::string::npos) << result.err;
}

// Opening an output empties it, so a line whose program cannot start must not get that far.
TEST_F(Runbat, AProgramThatCannotStartLeavesTheOutputAlone) {
    const struct {
        const char* name;
        void (*make)(const fs::path& program);
    } cases[] = {
        {"missing", [](const fs::path& program) { fs::remove(program); }},
        {"not_executable", [](const fs::path& program) { fs::permissions(program, fs::perms::owner_read); }},
        {"a_folder",
         [](const fs::path& program) {
             fs::remove(program);
             fs::create_directory(program);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(suite / "vemo");
        write_file(work / "in.txt", "roster");
        write_file(work / "out.txt", "older report");
        write_file(work / "err.txt", "older errors");
        const auto result = run("vemo.exe <in.txt >out.txt 2>err.txt\r\nmervak.exe\r\n");
        EXPECT_NE(result.status, 0);
        EXPECT_EQ(recorded(), "");
        EXPECT_NE(result.err.find("runbat: temp.bat line 1: cannot start "), std::string::npos) << result.err;
        EXPECT_EQ(read_file(work / "out.txt"), "older report");
        EXPECT_EQ(read_file(work / "err.txt"), "older errors");
        fs::remove_all(suite / "vemo");
        fs::copy_file(RECORDER_PATH, suite / "vemo");
    }
}

// The arguments and the environment together may exceed what the system takes; that is found
// before the output is opened, too. A small stack limit makes the system's limit 128 KiB, which
// the environment fills almost to the brim, so that runbat starts and its line's program cannot.
TEST_F(Runbat, AnArgumentListTooLongLeavesTheOutputAlone) {
    constexpr std::size_t limit = 128 * 1024;
    std::size_t used = 0;
    for (char** variable = environ; *variable; ++variable) used += std::strlen(*variable) + 1 + sizeof(char*);
    used += (suite / "runbat").string().size() + std::strlen("temp.bat") + 2 + 3 * sizeof(char*);
    const std::size_t room = 6000;  // what runbat has; its line brings 7000 more
    ASSERT_LT(used + room + 100, limit);
    test_support::EnvironmentVariable fill("RUNBAT_FILL", std::string(limit - room - used - 100, 'f'));
    write_file(work / "out.txt", "older report");
    write_file(work / "temp.bat", "vemo.exe >out.txt " + std::string(7000, 'a') + "\r\nmervak.exe\r\n");
    const auto result = test_support::run_program(
        "/bin/sh", {"-c", "ulimit -s 512 && exec \"$0\" temp.bat", (suite / "runbat").string()}, "", work);
    fill.unset();
    EXPECT_NE(result.status, 0);
    EXPECT_EQ(recorded(), "");
    EXPECT_NE(result.err.find("line 1: cannot start "), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(std::strerror(E2BIG)), std::string::npos) << result.err;
    EXPECT_EQ(read_file(work / "out.txt"), "older report");
}

// A refused line is quoted in the message; what it holds must not reach the terminal raw.
TEST_F(Runbat, ARefusedLineIsShownVisibleAndShort) {
    const struct {
        const char* name;
        std::string line;
        std::string shown;
    } cases[] = {
        {"carriage_return", "mervak.exe a\rb\r\n", "mervak.exe a\\rb\n"},
        {"escape_sequence", "mervak.exe \x1b[2J\x1b]0;title\x07\n",
         "mervak.exe \\x1b[2J\\x1b]0;title\\x07\n"},
        {"nul", std::string("mervak.exe a\0b c\n", 17), "mervak.exe a\\0b c\n"},
        {"long_line", "mervak.exe " + std::string(8000, 'y') + " | vemo.exe\n",
         "mervak.exe " + std::string(89, 'y') + "...\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = run(c.line);
        EXPECT_NE(result.status, 0);
        EXPECT_EQ(recorded(), "");
        EXPECT_TRUE(result.err.starts_with("runbat: temp.bat line 1: refused, ")) << result.err;
        EXPECT_TRUE(result.err.ends_with(": " + c.shown)) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
}

TEST_F(Runbat, ALineOverTheLimitStopsTheFileUnread) {
    const std::string longest = "mervak.exe " + std::string(8191 - 11, 'a');
    const auto fits = run(longest + "\r\nvemo.exe\r\n");
    EXPECT_EQ(fits.status, 0) << fits.err;
    EXPECT_EQ(recorded(), "mervak [" + std::string(8180, 'a') + "] stdin=[]\nvemo stdin=[]\n");

    fs::remove(log);
    const auto over = run("vemo.exe\r\n" + longest + "a\r\nvemo.exe\r\n");
    EXPECT_EQ(over.status, 1);
    EXPECT_EQ(recorded(), "vemo stdin=[]\n");
    EXPECT_EQ(over.err, "err of vemo\nrunbat: temp.bat line 2: longer than 8191 characters\n");

    // An endless line ends the run at the limit instead of filling the memory.
    const auto endless = test_support::run_program(suite / "runbat", {"/dev/zero"}, "", work);
    EXPECT_EQ(endless.status, 1);
    EXPECT_EQ(endless.err, "runbat: /dev/zero line 1: longer than 8191 characters\n");
}

TEST_F(Runbat, AMissingInputStopsTheFileAndKeepsTheOutput) {
    write_file(work / "out.txt", "older report");
    const auto result = run("mervak.exe <temp2.txt >out.txt\r\nvemo.exe\r\n");
    EXPECT_NE(result.status, 0);
    EXPECT_EQ(recorded(), "");
    EXPECT_NE(result.err.find("line 1: cannot open temp2.txt for reading"), std::string::npos) << result.err;
    EXPECT_EQ(read_file(work / "out.txt"), "older report");
}

TEST_F(Runbat, NoShellSeesTheText) {
    const auto result = run("mervak.exe $(touch pwned) `touch pwned2` >out$(touch${IFS}pwned3).txt\r\n",
                            "run; touch pwned4 $(touch pwned5).bat");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(recorded(), "mervak [$(touch] [pwned)] [`touch] [pwned2`] stdin=[]\n");
    EXPECT_EQ(read_file(work / "out$(touch${IFS}pwned3).txt"), "out of mervak\n");
    for (const char* mark : {"pwned", "pwned)", "pwned2", "pwned2`", "pwned3", "pwned4", "pwned5"})
        EXPECT_FALSE(fs::exists(work / mark)) << mark;
}

TEST_F(Runbat, ABatchFileThatCannotBeReadIsReported) {
    fs::create_directory(work / "folder.bat");
    const struct {
        const char* name;
        const char* message;
    } cases[] = {{"absent.bat", "runbat: cannot open absent.bat"},
                 {"folder.bat", "runbat: cannot read folder.bat"}};
    for (const auto& c : cases) {
        const auto result = test_support::run_program(suite / "runbat", {c.name}, "", work);
        EXPECT_NE(result.status, 0) << c.name;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
}

// The viewer is whatever "xdg-open" comes first in an absolute folder of the PATH (found by
// platform/viewer_lookup.h, and tested there); here a script that records the name and the bytes
// of the file it is given, or fails as a desktop without a text application does.
class RunbatViewer : public Runbat {
protected:
    void SetUp() override {
        Runbat::SetUp();
        fs::create_directories(bin);
        path.set(bin.string() + ":" + path.before().value_or(""));
        write_file(work / "output.txt", "the report");
        write_file(work / "-n.txt", "a name like an option");
    }

    // Shell words only, as some cases leave no PATH to find other programs on.
    void make_viewer(int status) {
        test_support::write_stand_in_viewer(
            bin,
            "IFS= read -r bytes < \"$1\"\n"
            "printf 'viewer [%s] %s\\n' \"${1##*/}\" \"$bytes\" >> \"$RECORD_LOG\"\nexit " +
                std::to_string(status) + "\n");
    }

    const fs::path bin = scratch / "bin";
    test_support::EnvironmentVariable path{"PATH"};
    // The viewer's copies go here, and with the scratch folder.
    test_support::EnvironmentVariable copies{"XDG_RUNTIME_DIR", scratch.path().string()};
};

TEST_F(RunbatViewer, NotepadOpensTheFileInTheViewerAfterTheLinesBefore) {
    make_viewer(0);
    const auto result = run("mervak.exe --sleep\r\nnotepad.exe output.txt\r\nnotepad.exe -n.txt\r\n");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(
        recorded(),
        "mervak [--sleep] stdin=[]\nviewer [output.txt] the report\nviewer [-n.txt] a name like an option\n");
}

// The viewer reads its file whenever it gets to it, when the run may have ended and another one be
// writing the same name; it is shown a copy, made before the run ends, outside the working folder.
// Nor does it, or an application it leaves running, inherit the run's lock or any other
// descriptor of the run's beyond the standard three.
TEST_F(RunbatViewer, TheViewerIsShownAPrivateCopyAndInheritsNothing) {
    test_support::write_stand_in_viewer(
        bin,
        "dirname -- \"$1\" >> \"$RECORD_LOG\"\n"
        "for fd in /proc/$$/fd/*; do readlink \"$fd\"; done >> \"$RECORD_LOG\"\n"
        "exit 0\n");
    write_file(work / "run.lock", "");
    // The run's lock as the window hands it down: a descriptor without close-on-exec.
    const int lock = ::open((work / "run.lock").c_str(), O_RDONLY);
    ASSERT_GE(lock, 0);
    const auto result = run("notepad.exe output.txt\r\n");
    ::close(lock);
    EXPECT_EQ(result.status, 0) << result.err;
    const std::string seen = recorded();
    const std::string copy_folder = seen.substr(0, seen.find('\n'));
    EXPECT_EQ(fs::path(copy_folder).parent_path(), scratch.path()) << seen;
    EXPECT_EQ(fs::status(copy_folder).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(seen.find("run.lock"), std::string::npos) << seen;
}

TEST_F(RunbatViewer, AFileThatCannotBeCopiedForTheViewerIsAnError) {
    make_viewer(0);
    const auto result = run("notepad.exe absent.txt\r\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(recorded(), "");
    EXPECT_NE(result.err.find("line 1: Cannot read \"absent.txt\" to show it: No such file or directory."),
              std::string::npos)
        << result.err;
}

TEST_F(RunbatViewer, AReportThatIsNoPlainFileIsNamedWithoutBlocking) {
    make_viewer(0);
    fs::remove(work / "output.txt");
    test_support::make_fifo(work / "output.txt");
    test_support::PipeWatchdog watchdog(work / "output.txt", true);
    const auto result = run("notepad.exe output.txt\r\n");
    EXPECT_FALSE(watchdog.fired());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(recorded(), "");
    EXPECT_NE(result.err.find("line 1: Cannot read \"output.txt\" to show it: not a plain file but a pipe."),
              std::string::npos)
        << result.err;
}

// No room for the viewer's copy: the report is still shown, from the working file itself, and the
// run says why and what the person can do, in a line of its own that does not stop the file.
TEST_F(RunbatViewer, WithoutRoomForTheCopyTheReportItselfIsShownAndTheRunSaysWhy) {
    make_viewer(0);
    write_file(work / "output.txt", "the report\n" + std::string(5000, 'r'));
    test_support::ProcessResult result;
    {
        test_support::DiskFull full(1000);  // inherited by the runner
        result = run("notepad.exe output.txt\r\nmervak.exe\r\n");
    }
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(recorded(), "viewer [output.txt] the report\nmervak stdin=[]\n");
    EXPECT_EQ(result.err.rfind("runbat: There is no room left in " + scratch.path().string(), 0), 0u)
        << result.err;
    EXPECT_NE(result.err.find("free some room there"), std::string::npos) << result.err;
    for (const auto& entry : fs::directory_iterator(scratch.path()))
        EXPECT_EQ(entry.path().filename().string().rfind("calculator-suite-view-", 0), std::string::npos)
            << entry.path();
}

TEST_F(RunbatViewer, AViewerThatFailsIsAnError) {
    make_viewer(3);
    const auto result = run("notepad.exe output.txt\r\nmervak.exe\r\n");
    EXPECT_NE(result.status, 0);
    EXPECT_EQ(recorded(), "viewer [output.txt] the report\n");
    EXPECT_NE(result.err.find("line 1: the text viewer xdg-open could not open output.txt (status 3)"),
              std::string::npos)
        << result.err;
}

// Not even in the working folder, which a relative entry names and where the batch file's own
// files lie.
TEST_F(RunbatViewer, AMissingViewerIsAnError) {
    test_support::write_stand_in_viewer(work, "touch impostor_ran\n");
    path.set(".:" + bin.string());
    const auto result = run("notepad.exe output.txt\r\n");
    EXPECT_NE(result.status, 0);
    EXPECT_FALSE(fs::exists(work / "impostor_ran"));
    EXPECT_NE(result.err.find(
                  "line 1: cannot start the text viewer: xdg-open is in no absolute folder of the PATH."),
              std::string::npos)
        << result.err;
}

}  // namespace
