// The batch file and roster file that a click writes, run by the real batch runner with the real
// scorer and u2d beside it, and a recording viewer first on the PATH in place of the desktop's.

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "fitness_scores/files.h"
#include "test_support/disk_full.h"
#include "test_support/files.h"
#include "test_support/process.h"
#include "test_support/system.h"
#include "test_support/viewer.h"

namespace vemo_gui {
namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::write_file;

struct RunCase {
    const char* name;
    bool cap;
    std::string roster;
    std::string report;
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

const RunCase run_cases[] = {
    {"default_roster", false, "Ted 23 M 45 45 14 20\r\n",
     "Name:Ted, Age:23 Sex:M, Pushups: 45 (66), Situps: 45 (53), Run: 14:24 (84) : Total (203)\r\n\r\n"
     "Average: 203\r\n"},
    {"cap_reaches_the_scorer", true, "Max 28 M 80 90 12 0\r\n",
     "Name:Max, Age:28 Sex:M, Pushups: 80 (100), Situps: 90 (100), Run: 12:0 (100) : Total (300)\r\n\r\n"
     "Average: 300\r\n"},
};

class VemoGuiEndToEndTest : public ::testing::TestWithParam<RunCase> {
protected:
    void SetUp() override {
        // Records the name of the file it is given and a copy of what that file holds.
        test_support::write_stand_in_viewer(
            dir / "bin", "basename -- \"$1\" > \"$VIEWER_LOG\"\ncp -- \"$1\" \"$VIEWER_LOG.seen\"\n");
        path_.set((dir / "bin").string() + ':' + path_.before().value_or(""));
        viewer_log_.set((dir / "viewer.log").string());
        copies_.set(dir.path().string());
    }

    test_support::ScratchDir dir;

private:
    test_support::EnvironmentVariable path_{"PATH"};
    test_support::EnvironmentVariable viewer_log_{"VIEWER_LOG"};
    test_support::EnvironmentVariable copies_{"XDG_RUNTIME_DIR"};
};

TEST_P(VemoGuiEndToEndTest, ViewerShowsTheReportWithOneCrLfPerLine) {
    const RunCase& c = GetParam();
    std::string err;
    ASSERT_TRUE(fitness_scores::write_batch_file(c.cap, dir.path(), err)) << err;
    ASSERT_TRUE(fitness_scores::write_roster_file(c.roster, dir.path(), err)) << err;

    const auto run =
        test_support::run_program(RUNBAT_PATH, {fitness_scores::batch_file_name}, {}, dir.path());

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_file(dir / "output.txt"), c.report);
    EXPECT_EQ(read_file(dir / "viewer.log"), "output.txt\n");
    EXPECT_EQ(read_file(dir / "viewer.log.seen"), c.report);
}

// A full disk under the scorer's report: the run stops at the scorer with status 3 and says so,
// and the viewer never opens the cut report as if it were whole.
TEST_F(VemoGuiEndToEndTest, FullDiskStopsTheRunBeforeTheViewer) {
    std::string roster;
    for (int person = 0; person < 200; ++person) roster += "Ted 23 M 45 45 14 20\r\n";
    std::string err;
    ASSERT_TRUE(fitness_scores::write_batch_file(false, dir.path(), err)) << err;
    ASSERT_TRUE(fitness_scores::write_roster_file(roster, dir.path(), err)) << err;

    test_support::ProcessResult run;
    {
        // The runner and the programs it starts inherit the limit: the report cannot grow past it.
        test_support::DiskFull full(4096);
        run = test_support::run_program(RUNBAT_PATH, {fitness_scores::batch_file_name}, {}, dir.path());
    }

    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_NE(run.err.find("runbat: vemo_val.bat line 1: vemo.exe could not write its output (status 3)"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(dir / "viewer.log"));
}

// Each file of a run, and the settings file, planted in turn as a link to a file elsewhere
// (symbolic, or a second name of it): the run replaces the name with a file of its own, the report
// is shown, and the file elsewhere keeps its bytes. The settings file is the person's: their
// symbolic link is written through, and stays.
TEST_F(VemoGuiEndToEndTest, LinksInTheWorkingFolderLeaveWhatTheyLedToUntouched) {
    const RunCase& c = run_cases[0];
    fs::create_directory(dir / "elsewhere");
    const fs::path precious = dir / "elsewhere" / "precious.txt";
    for (const char* file : {fitness_scores::batch_file_name, fitness_scores::roster_file_name, "output.txt",
                             fitness_scores::settings_file_name}) {
        for (const bool symbolic : {true, false}) {
            SCOPED_TRACE(std::string(file) + (symbolic ? " symbolic" : " hard"));
            // The viewer's log too, so that each pass proves that its own run started the viewer.
            for (const char* old :
                 {fitness_scores::batch_file_name, fitness_scores::roster_file_name, "output.txt",
                  fitness_scores::settings_file_name, "viewer.log", "viewer.log.seen"})
                fs::remove(dir / old);
            write_file(precious, "precious\r\n");
            if (symbolic)
                fs::create_symlink(precious, dir / file);
            else
                fs::create_hard_link(precious, dir / file);
            std::string err;
            ASSERT_TRUE(fitness_scores::write_batch_file(c.cap, dir.path(), err)) << err;
            ASSERT_TRUE(fitness_scores::write_roster_file(c.roster, dir.path(), err)) << err;
            const auto run =
                test_support::run_program(RUNBAT_PATH, {fitness_scores::batch_file_name}, {}, dir.path());
            ASSERT_TRUE(fitness_scores::save_settings(c.roster, dir.path(), err)) << err;

            const bool through = symbolic && std::string(file) == fitness_scores::settings_file_name;
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(read_file(precious), through ? c.roster + "\r\n" : std::string("precious\r\n"));
            EXPECT_EQ(fs::hard_link_count(precious), 1u);
            EXPECT_EQ(fs::is_symlink(dir / file), through);
            EXPECT_EQ(read_file(dir / "output.txt"), c.report);
            EXPECT_EQ(read_file(dir / "viewer.log"), "output.txt\n");
            EXPECT_EQ(read_file(dir / "viewer.log.seen"), c.report);
            EXPECT_EQ(read_file(dir / fitness_scores::settings_file_name), c.roster + "\r\n");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(VemoGuiRuns, VemoGuiEndToEndTest, ::testing::ValuesIn(run_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vemo_gui
