// Reading a small file only when it is a plain one: what is read whole, what counts as no file,
// and everything else that may stand under the name, refused without blocking and named with its
// reason.

#include "platform/plain_file.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "test_support/files.h"
#include "test_support/system.h"

namespace {

namespace fs = std::filesystem;
using test_support::write_file;

constexpr std::size_t limit = 64;

class ReadSmallFile : public testing::Test {
protected:
    // Reads the file under test; says through `read` whether it was read.
    std::optional<std::string> read(bool& ok) {
        std::optional<std::string> bytes = "left from before";
        ok = platform::read_small_file(file, limit, &bytes, err);
        return bytes;
    }

    test_support::ScratchDir dir;
    const fs::path file = dir / "settings.ini";
    std::string err;
};

TEST_F(ReadSmallFile, ReadsAPlainFileWholeWithItsBytesAsTheyAre) {
    const std::string bytes = std::string("a\r\nb\n\x1a\0c", 9) + std::string(limit - 9, 'x');
    write_file(file, bytes);
    bool ok = false;
    EXPECT_EQ(read(ok), bytes);
    EXPECT_TRUE(ok);
    EXPECT_EQ(err, "");
}

TEST_F(ReadSmallFile, AnEmptyFileIsReadAsEmpty) {
    write_file(file, "");
    bool ok = false;
    EXPECT_EQ(read(ok), std::string());
    EXPECT_TRUE(ok);
}

TEST_F(ReadSmallFile, NothingUnderTheNameIsNoFileAndNoFailure) {
    bool ok = false;
    EXPECT_EQ(read(ok), std::nullopt);
    EXPECT_TRUE(ok);
    EXPECT_EQ(err, "");
}

TEST_F(ReadSmallFile, ALinkToAFileIsReadAndALinkToNothingIsNoFile) {
    if (test_support::on_windows) GTEST_SKIP() << "needs a symbolic link";
    write_file(dir / "kept.ini", "kept");
    fs::create_symlink("kept.ini", file);
    bool ok = false;
    EXPECT_EQ(read(ok), "kept");
    EXPECT_TRUE(ok);
    fs::remove(dir / "kept.ini");
    EXPECT_EQ(read(ok), std::nullopt);
    EXPECT_TRUE(ok);
    EXPECT_EQ(err, "");
}

// A file that must be there: read whole when it is, refused with the same sentence by both ways of
// reading when nothing (or a link to nothing) stands under the name, and refused as any other file
// when something else does.
TEST_F(ReadSmallFile, AFileThatMustBeThereIsRefusedWhenMissing) {
    const std::string missing = "Cannot read \"" + file.string() + "\": there is no such file.";
    std::string bytes = "left from before";
    EXPECT_FALSE(platform::read_existing_file(file, limit, bytes, err));
    EXPECT_EQ(err, missing);
    platform::PlainFileReader reader;
    err.clear();
    EXPECT_FALSE(reader.open_existing(file, limit, err));
    EXPECT_EQ(err, missing);

    write_file(file, "kept");
    ASSERT_TRUE(platform::read_existing_file(file, limit, bytes, err)) << err;
    EXPECT_EQ(bytes, "kept");
    {
        // Closed before the file is removed: Windows keeps an open file from being removed.
        platform::PlainFileReader found;
        ASSERT_TRUE(found.open_existing(file, limit, err)) << err;
        EXPECT_TRUE(found.found());
    }

    fs::remove(file);
    fs::create_directory(file);
    EXPECT_FALSE(platform::read_existing_file(file, limit, bytes, err));
    EXPECT_NE(err, missing);
    EXPECT_NE(err.find("not a plain file"), std::string::npos) << err;
}

// A long report is read in pieces: they are the file's bytes in order, and a file that grows
// past the limit while it is read is refused then, though it was small enough when opened.
TEST_F(ReadSmallFile, PiecesAreTheFilesBytesAndGrowingPastTheLimitIsRefused) {
    write_file(file, "0123456789");
    platform::PlainFileReader reader;
    ASSERT_TRUE(reader.open(file, limit, err)) << err;
    ASSERT_TRUE(reader.found());
    EXPECT_EQ(reader.size_when_opened(), 10u);
    std::string taken;
    char piece[3];
    std::size_t got = 0;
    ASSERT_TRUE(reader.read(piece, sizeof piece, got, err)) << err;
    taken.append(piece, got);
    {
        std::ofstream grown(file, std::ios::binary | std::ios::app);
        grown << std::string(limit, 'x');
    }
    bool ok = true;
    while ((ok = reader.read(piece, sizeof piece, got, err)) && got > 0) taken.append(piece, got);
    EXPECT_FALSE(ok);
    EXPECT_EQ(err, "Cannot read \"" + file.string() + "\": larger than 64 bytes.");
    EXPECT_EQ(taken.substr(0, 10), "0123456789");
    EXPECT_LE(taken.size(), limit);
}

// What stands under the name when it is not a file the program wrote. None may block or be read
// beyond the limit; each is refused with a sentence naming the file and why.
struct RefusedCase {
    const char* name;
    bool posix_only;  // needs a pipe or a symbolic link, which Windows lacks or keeps from users
    void (*make)(const fs::path& file);
    const char* reason;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

const RefusedCase refused_cases[] = {
    {"folder", false, [](const fs::path& file) { fs::create_directory(file); },
     "not a plain file but a folder"},
    {"larger_than_the_limit", false,
     [](const fs::path& file) { write_file(file, std::string(limit + 1, 'x')); }, "larger than 64 bytes"},
    {"pipe_without_a_writer", true, [](const fs::path& file) { test_support::make_fifo(file); },
     "not a plain file but a pipe"},
    {"link_to_an_endless_device", true, [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
     "not a plain file but a device"},
    {"loop_of_links", true, [](const fs::path& file) { fs::create_symlink(file.filename(), file); },
     "Too many levels of symbolic links"},
};

class RefusedFile : public ReadSmallFile, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedFile, IsNamedWithItsReasonWithoutBlocking) {
    const RefusedCase& c = GetParam();
    if (c.posix_only && test_support::on_windows) GTEST_SKIP() << "needs a pipe or a symbolic link";
    c.make(file);
    bool ok = true;
    EXPECT_EQ(read(ok), std::nullopt);
    EXPECT_FALSE(ok);
    EXPECT_EQ(err, "Cannot read \"" + file.string() + "\": " + c.reason + ".");
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedFile, testing::ValuesIn(refused_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
