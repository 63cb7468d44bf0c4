// u2d through the real program, in both modes, and the converter on pieces of a stream.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/exclusive_file.h"
#include "test_support/disk_full.h"
#include "test_support/files.h"
#include "test_support/process.h"
#include "test_support/system.h"
#include "u2d/line_ends.h"

namespace {

using test_support::read_file;
using test_support::run_program;
using test_support::ScratchDir;
using test_support::write_file;

struct Case {
    const char* name;
    std::string input;
    std::string expected;
};

const Case cases[] = {
    {"lf", "one\ntwo\n", "one\r\ntwo\r\n"},
    {"crlf_stays", "one\r\ntwo\r\n", "one\r\ntwo\r\n"},
    {"mixed", "a\r\nb\nc\r\n\n", "a\r\nb\r\nc\r\n\r\n"},
    {"no_final_line_end", "a\nlast", "a\r\nlast"},
    {"empty", "", ""},
    {"lone_cr_kept", "a\rb\n", "a\rb\r\n"},
    {"only_line_feeds", "\n\n", "\r\n\r\n"},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class U2d : public testing::TestWithParam<Case> {};

TEST_P(U2d, FilterConvertsAndSecondPassChangesNothing) {
    const auto first = run_program(U2D_PATH, {}, GetParam().input);
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, GetParam().expected);
    const auto second = run_program(U2D_PATH, {}, first.out);
    EXPECT_EQ(second.out, GetParam().expected);
}

TEST_P(U2d, InPlaceConvertsAndSecondPassChangesNothing) {
    ScratchDir dir;
    const auto file = dir / "report file.txt";
    write_file(file, GetParam().input);
    for (int pass = 1; pass <= 2; ++pass) {
        const auto result = run_program(U2D_PATH, {file.string()});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(read_file(file), GetParam().expected) << "pass " << pass;
    }
    // Nothing but the file itself is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, U2d, testing::ValuesIn(cases),
                         [](const auto& info) { return info.param.name; });

TEST(U2dPieces, CrLfSplitBetweenPiecesStaysOneLineEnd) {
    u2d::LineEndConverter converter;
    std::string out = converter.convert("a\r");
    out += converter.convert("\nb\n");
    EXPECT_EQ(out, "a\r\nb\r\n");
}

TEST(U2dPieces, InputLongerThanOneReadConvertsAtEveryBoundary) {
    std::string input;
    for (int i = 0; i < 50000; ++i) input += "line\n\r\n";
    std::string expected;
    for (int i = 0; i < 50000; ++i) expected += "line\r\n\r\n";
    EXPECT_EQ(run_program(U2D_PATH, {}, input).out, expected);
}

TEST(U2dFailure, MissingFileReportsAndCreatesNothing) {
    ScratchDir dir;
    const auto result = run_program(U2D_PATH, {(dir / "absent.txt").string()});
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.err.find("u2d: Cannot open"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("absent.txt"), std::string::npos) << result.err;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(U2dFailure, ReadOnlyFolderLeavesTheOriginalUntouched) {
    if (test_support::on_windows)
        GTEST_SKIP() << "a Windows folder's read-only mark does not stop files being created in it";
    // The superuser may write into a read-only folder, so as the superuser (in CI) the folder and
    // the run are an ordinary user's, and the program a copy that user may start.
    ScratchDir dir;
    const auto u2d = dir / std::filesystem::path(U2D_PATH).filename();
    std::filesystem::copy_file(U2D_PATH, u2d);
    const auto folder = dir / "locked";
    std::filesystem::create_directory(folder);
    write_file(folder / "out.txt", "a\nb\n");
    for (const auto& path : {dir.path(), folder, folder / "out.txt"})
        test_support::give_to_ordinary_user(path);
    std::filesystem::permissions(folder,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const auto result = test_support::run_program_as_ordinary_user(u2d, {(folder / "out.txt").string()});
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.err.find("u2d: Cannot create a new file beside"), std::string::npos) << result.err;
    EXPECT_EQ(read_file(folder / "out.txt"), "a\nb\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST(U2dInPlace, KeepsTheFilePermissions) {
    if (test_support::on_windows) GTEST_SKIP() << "Windows files have no group and other permissions to keep";
    ScratchDir dir;
    const auto file = dir / "script.txt";
    write_file(file, "a\n");
    const auto mode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                      std::filesystem::perms::group_read | std::filesystem::perms::others_read;
    std::filesystem::permissions(file, mode);
    ASSERT_EQ(run_program(U2D_PATH, {file.string()}).status, 0);
    EXPECT_EQ(test_support::permissions_text(std::filesystem::status(file).permissions()),
              test_support::permissions_text(mode));
}

TEST(U2dFailure, ReadErrorMidwayLeavesNoTemporaryFile) {
    // A folder would open for reading here and fail only at the first read, once the temporary
    // file exists; it is refused before that, and nothing may be left behind either way.
    ScratchDir dir;
    const auto folder = dir / "not a file";
    std::filesystem::create_directory(folder);
    const auto result = run_program(U2D_PATH, {folder.string()});
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.err.find("Cannot read"), std::string::npos) << result.err;
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(U2dFailure, APipeIsRefusedWithoutWaitingForAWriter) {
    ScratchDir dir;
    const auto pipe = dir / "pipe";
    if (test_support::on_windows) GTEST_SKIP() << "Windows has no named pipes in the file system";
    test_support::make_fifo(pipe);
    const auto result = run_program(U2D_PATH, {pipe.string()});
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.err.find("not a plain file"), std::string::npos) << result.err;
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// In place means under the name given: a link there gives way to the converted file, as a file of
// its own, and the file it led to, which may be anyone's, stays as it was.
TEST(U2dInPlace, ALinkIsReplacedByTheConvertedFileAndWhatItLedToIsKept) {
    if (test_support::on_windows)
        GTEST_SKIP() << "Windows lets only administrators and developer mode make symbolic links";
    ScratchDir dir;
    std::filesystem::create_directory(dir / "reports");
    write_file(dir / "reports" / "out.txt", "a\nb\n");
    std::filesystem::create_symlink("reports/out.txt", dir / "link.txt");
    const auto result = run_program(U2D_PATH, {(dir / "link.txt").string()});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "link.txt"));
    EXPECT_EQ(read_file(dir / "link.txt"), "a\r\nb\r\n");
    EXPECT_EQ(read_file(dir / "reports" / "out.txt"), "a\nb\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "reports"), {}), 1);
}

// The temporary file of an in-place conversion: created only where nothing is, written as bytes.
TEST(U2dExclusiveFile, CreatesANewFileInBinaryModeAndNeverReplacesOne) {
    ScratchDir dir;
    const auto file = dir / "new file.txt";
    std::FILE* created = platform::create_new_file(file);
    ASSERT_NE(created, nullptr) << std::strerror(errno);
    EXPECT_GE(std::fputs("a\nb\r\n", created), 0);
    EXPECT_EQ(std::fclose(created), 0);
    EXPECT_EQ(read_file(file), "a\nb\r\n");

    errno = 0;
    EXPECT_EQ(platform::create_new_file(file), nullptr);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(read_file(file), "a\nb\r\n");

    if (!test_support::on_windows) {
        // A link that leads nowhere yet must not become a way to create a file elsewhere.
        std::filesystem::create_symlink(dir / "elsewhere.txt", dir / "link.txt");
        errno = 0;
        EXPECT_EQ(platform::create_new_file(dir / "link.txt"), nullptr);
        EXPECT_EQ(errno, EEXIST);
        EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere.txt"));
    }
}

// A full disk under the output: the converter says so instead of leaving a cut copy as if it were
// whole, and the program ends with the status that the batch files stop on.
TEST(U2dFailure, FullDiskUnderTheStandardOutputIsReported) {
    std::FILE* in = std::tmpfile();
    ASSERT_NE(in, nullptr);
    std::fputs("a\nb\n", in);
    std::rewind(in);
    std::FILE* full = test_support::open_full_disk();
    ASSERT_NE(full, nullptr);
    std::string err;
    EXPECT_FALSE(u2d::convert_stream(in, full, err));
    EXPECT_EQ(err.rfind("Cannot write the standard output: ", 0), 0u) << err;
    std::fclose(full);
    std::fclose(in);
}

TEST(U2dFailure, FullDiskInPlaceKeepsTheFileAndEndsWithStatus3) {
    if (!test_support::DiskFull::available()) GTEST_SKIP() << "no file size limit on Windows";
    ScratchDir dir;
    const auto file = dir / "output.txt";
    std::string original;
    for (int i = 0; i < 20000; ++i) original += "line\n";
    write_file(file, original);
    test_support::ProcessResult result;
    {
        // Inherited by the program: its new file cannot grow past the size of the original.
        test_support::DiskFull full(original.size());
        result = run_program(U2D_PATH, {file.string()});
    }
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err, "u2d: Cannot write \"" + file.string() + "\": File too large.\n");
    EXPECT_EQ(read_file(file), original);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A kill between the new file's creation and the rename, here by the file size limit's signal in
// the middle of the writing: the file stays whole, and the next conversion of it removes the new
// file the killed one left.
TEST(U2dInPlace, NextRunRemovesWhatAKilledRunLeft) {
#ifdef _WIN32
    GTEST_SKIP() << "no file size limit on Windows";
#else
    ScratchDir dir;
    const auto file = dir / "output.txt";
    std::string original;
    std::string converted;
    for (int i = 0; i < 20000; ++i) {
        original += "line\n";
        converted += "line\r\n";
    }
    write_file(file, original);
    test_support::ProcessResult killed;
    {
        test_support::DiskFull full(original.size());
        std::signal(SIGXFSZ, SIG_DFL);  // crossing the limit now ends the program on the spot
        killed = run_program(U2D_PATH, {file.string()});
        std::signal(SIGXFSZ, SIG_IGN);
    }
    ASSERT_EQ(killed.status, 128 + SIGXFSZ);
    EXPECT_EQ(read_file(file), original);
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);

    const auto result = run_program(U2D_PATH, {file.string()});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(read_file(file), converted);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
#endif
}

TEST(U2dFailure, MoreThanOneArgumentIsAUsageError) {
    const auto result = run_program(U2D_PATH, {"a", "b"});
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.err.find("usage: u2d"), std::string::npos);
}

}  // namespace
