// Replacing a file whole: the new bytes or the old ones, never an empty or cut file, never a
// stray new file, and a sentence naming the file and the reason whenever it fails.

#include "platform/file_replace.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "platform/run_lock.h"
#include "test_support/disk_full.h"
#include "test_support/files.h"
#include "test_support/system.h"

namespace {

using test_support::read_file;
using test_support::write_file;

const std::string old_bytes = "old line 1\r\nold line 2\r\n";
const std::string new_bytes = "new\r\n";

class FileReplace : public ::testing::Test {
protected:
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir.path()), {}));
    }
    test_support::ScratchDir dir;
    const std::filesystem::path target = dir / "settings file.ini";
};

TEST_F(FileReplace, NewFileTakesThePlaceOfALongerOldOne) {
    write_file(target, old_bytes);
    std::string err = "untouched";
    ASSERT_TRUE(platform::replace_file(target, new_bytes, platform::Whose::suite, err)) << err;
    EXPECT_EQ(err, "untouched");
    EXPECT_EQ(read_file(target), new_bytes);
    EXPECT_EQ(entries(), 1u);
}

TEST_F(FileReplace, CreatesAMissingFileAndWritesBytesUnchanged) {
    const std::string bytes("a\nb\r\n\x1a\0z", 9);
    std::string err;
    ASSERT_TRUE(platform::replace_file(target, bytes, platform::Whose::suite, err)) << err;
    EXPECT_EQ(read_file(target), bytes);
    EXPECT_EQ(entries(), 1u);
}

// A disk that fails at one step of the replacement, as a full disk or a failing device does.
class FailingDisk : public platform::DiskCalls {
public:
    enum class Step { first_write, second_write, sync };
    FailingDisk(Step step, int error) : step_(step), error_(error) {}

    bool write(std::FILE* file, std::string_view bytes) override {
        ++writes_;
        if ((step_ == Step::first_write && writes_ == 1) || (step_ == Step::second_write && writes_ == 2)) {
            // Half of the piece reaches the file before the disk fills up.
            platform::DiskCalls::write(file, bytes.substr(0, bytes.size() / 2));
            errno = error_;
            return false;
        }
        return platform::DiskCalls::write(file, bytes);
    }
    bool sync(std::FILE* file) override {
        if (step_ == Step::sync) {
            errno = error_;
            return false;
        }
        return platform::DiskCalls::sync(file);
    }

private:
    Step step_;
    int error_;
    int writes_ = 0;
};

struct FaultCase {
    const char* name;
    FailingDisk::Step step;
    int error;
    const char* reason;
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

const FaultCase fault_cases[] = {
    {"disk_full_at_the_first_write", FailingDisk::Step::first_write, ENOSPC, "No space left on device"},
    {"disk_full_midway", FailingDisk::Step::second_write, ENOSPC, "No space left on device"},
    {"device_fails_at_the_sync", FailingDisk::Step::sync, EIO, "Input/output error"},
};

class FileReplaceFault : public FileReplace, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FileReplaceFault, OldFileStaysWholeAndTheFailureNamesFileAndReason) {
    const FaultCase& c = GetParam();
    for (const bool had_old_file : {true, false}) {
        SCOPED_TRACE(had_old_file ? "over an old file" : "no old file");
        if (had_old_file) write_file(target, old_bytes);
        FailingDisk disk(c.step, c.error);
        platform::FileReplacement replacement(disk);
        std::string err;
        const bool done = replacement.begin(target, platform::Whose::suite, err) &&
                          replacement.write("first piece\r\n", err) &&
                          replacement.write("second piece\r\n", err) && replacement.commit(err);
        EXPECT_FALSE(done);
        EXPECT_EQ(err, "Cannot write \"" + target.string() + "\": " + c.reason + ".");
        if (had_old_file)
            EXPECT_EQ(read_file(target), old_bytes);
        else
            EXPECT_FALSE(std::filesystem::exists(target));
        EXPECT_EQ(entries(), had_old_file ? 1u : 0u) << "a new file was left behind";
        std::filesystem::remove(target);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, FileReplaceFault, ::testing::ValuesIn(fault_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileReplace, ARealFullDiskKeepsTheOldFile) {
    if (!test_support::DiskFull::available()) GTEST_SKIP() << "no file size limit on Windows";
    write_file(target, old_bytes);
    const std::string large(100000, 'x');  // larger than the stream's buffer: fails in the write
    std::string err;
    bool done = true;
    {
        test_support::DiskFull full(1000);
        done = platform::replace_file(target, large, platform::Whose::suite, err);
    }
    EXPECT_FALSE(done);
    EXPECT_EQ(err, "Cannot write \"" + target.string() + "\": File too large.");
    EXPECT_EQ(read_file(target), old_bytes);
    EXPECT_EQ(entries(), 1u);

    {
        test_support::DiskFull full(3);  // smaller than the buffer: fails when it is flushed
        done = platform::replace_file(target, new_bytes, platform::Whose::suite, err);
    }
    EXPECT_FALSE(done);
    EXPECT_EQ(read_file(target), old_bytes);
    EXPECT_EQ(entries(), 1u);
}

TEST_F(FileReplace, AFolderInTheWayFailsAtTheRenameAndLeavesNothing) {
    std::filesystem::create_directory(target);
    std::string err;
    EXPECT_FALSE(platform::replace_file(target, new_bytes, platform::Whose::suite, err));
    EXPECT_EQ(err.rfind("Cannot replace \"" + target.string() + "\": ", 0), 0u) << err;
    EXPECT_TRUE(std::filesystem::is_directory(target));
    EXPECT_EQ(entries(), 1u);
}

TEST_F(FileReplace, AMissingFolderIsNamedInTheFailure) {
    const auto nowhere = dir / "no such folder" / "file.txt";
    std::string err;
    EXPECT_FALSE(platform::replace_file(nowhere, new_bytes, platform::Whose::suite, err));
    EXPECT_EQ(err,
              "Cannot create a new file beside \"" + nowhere.string() + "\": No such file or directory.");
}

TEST_F(FileReplace, APipeIsRefusedWithoutBlocking) {
    if (test_support::on_windows) GTEST_SKIP() << "Windows has no named pipes in the file system";
    test_support::make_fifo(target);
    std::string err;
    EXPECT_FALSE(platform::replace_file(target, new_bytes, platform::Whose::suite, err));
    EXPECT_EQ(err, "Cannot write \"" + target.string() + "\": not a plain file but a pipe.");
    EXPECT_TRUE(std::filesystem::is_fifo(target));
    EXPECT_EQ(entries(), 1u);
}

// A name in the working folder is the suite's own; whatever it leads to or shares a file with is
// not. A link there (to a file, to a link, to nothing yet, to itself) and a hard link's second
// name each give way to a file of their own, and the file behind them keeps its bytes.
TEST_F(FileReplace, ALinkIsReplacedByAFileOfItsOwnAndWhatItLedToIsKept) {
    namespace fs = std::filesystem;
    fs::create_directory(dir / "elsewhere");
    const fs::path kept = dir / "elsewhere" / "kept.ini";
    write_file(kept, old_bytes);
    fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const struct {
        const char* name;
        bool symbolic;
        void (*plant)(const fs::path& at, const fs::path& dir);
    } cases[] = {
        {"link_to_a_file", true,
         [](const fs::path& at, const fs::path&) { fs::create_symlink("elsewhere/kept.ini", at); }},
        {"link_to_a_link", true,
         [](const fs::path& at, const fs::path& dir) {
             fs::create_symlink("elsewhere/kept.ini", dir / "middle.ini");
             fs::create_symlink("middle.ini", at);
         }},
        {"link_to_nothing_yet", true,
         [](const fs::path& at, const fs::path&) { fs::create_symlink("elsewhere/later.ini", at); }},
        {"loop_of_links", true,
         [](const fs::path& at, const fs::path& dir) {
             fs::create_symlink(at.filename(), dir / "other.ini");
             fs::create_symlink("other.ini", at);
         }},
        {"hard_link", false,
         [](const fs::path& at, const fs::path& dir) {
             fs::create_hard_link(dir / "elsewhere" / "kept.ini", at);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.symbolic && test_support::on_windows) continue;  // only administrators make such links there
        c.plant(target, dir.path());
        std::string err;
        ASSERT_TRUE(platform::replace_file(target, new_bytes, platform::Whose::suite, err)) << err;
        EXPECT_FALSE(fs::is_symlink(target));
        EXPECT_EQ(read_file(target), new_bytes);
        EXPECT_EQ(read_file(kept), old_bytes);
        if (!test_support::on_windows) {  // whose files have no group or other permissions
            EXPECT_EQ(test_support::permissions_text(fs::status(kept).permissions()), "rw-r-----");
        }
        EXPECT_FALSE(fs::exists(dir / "elsewhere" / "later.ini"));
        EXPECT_EQ(std::distance(fs::directory_iterator(dir / "elsewhere"), {}), 1);
        for (const char* planted : {"settings file.ini", "middle.ini", "other.ini"})
            fs::remove(dir / planted);
    }
}

// A person's link was made on purpose (a settings file kept in a dotfiles folder, a save into a
// shared one): the file it finally leads to gets the bytes, replaced whole beside itself, with its
// permissions; the link stays a link. A hard link cannot be reached by a rename: the name given
// gets the bytes and the file's other names keep the old ones.
TEST_F(FileReplace, APersonsLinkIsWrittenThroughToWhereItLeads) {
    if (test_support::on_windows) GTEST_SKIP() << "only administrators make symbolic links there";
    namespace fs = std::filesystem;
    fs::create_directory(dir / "elsewhere");
    const fs::path kept = dir / "elsewhere" / "kept.ini";
    const struct {
        const char* name;
        void (*plant)(const fs::path& at, const fs::path& dir);
        fs::path written;  // from dir: the file that must hold the new bytes
        bool stays_link;
    } cases[] = {
        {"relative_link",
         [](const fs::path& at, const fs::path&) { fs::create_symlink("elsewhere/kept.ini", at); },
         "elsewhere/kept.ini", true},
        {"absolute_link_to_a_relative_link",
         [](const fs::path& at, const fs::path& dir) {
             fs::create_symlink("kept.ini", dir / "elsewhere" / "middle.ini");
             fs::create_symlink(dir / "elsewhere" / "middle.ini", at);
         },
         "elsewhere/kept.ini", true},
        {"link_to_nothing_yet",
         [](const fs::path& at, const fs::path&) { fs::create_symlink("elsewhere/later.ini", at); },
         "elsewhere/later.ini", true},
        {"hard_link",
         [](const fs::path& at, const fs::path& dir) {
             fs::create_hard_link(dir / "elsewhere" / "kept.ini", at);
         },
         "settings file.ini", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(kept, old_bytes);
        fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        c.plant(target, dir.path());
        std::string err;
        ASSERT_TRUE(platform::replace_file(target, new_bytes, platform::Whose::person, err)) << err;
        EXPECT_EQ(fs::is_symlink(target), c.stays_link);
        EXPECT_EQ(read_file(dir / c.written), new_bytes);
        EXPECT_EQ(read_file(kept), c.written == "elsewhere/kept.ini" ? new_bytes : old_bytes);
        EXPECT_EQ(test_support::permissions_text(fs::status(kept).permissions()), "rw-r-----");
        for (const auto& entry : fs::directory_iterator(dir / "elsewhere"))
            EXPECT_EQ(entry.path().filename().string().find(".new-"), std::string::npos)
                << "a new file was left";
        for (const char* planted : {"settings file.ini", "elsewhere/middle.ini", "elsewhere/later.ini"})
            fs::remove(dir / planted);
    }
}

#ifndef _WIN32  // where links have no owner of their own to judge
// A link that another user planted in a folder both may write is no choice of the person's: it is
// replaced as the suite's own names are, and the file it leads to keeps its bytes.
TEST_F(FileReplace, ALinkOfAnotherUserIsNotFollowed) {
    if (!test_support::is_superuser()) GTEST_SKIP() << "only the superuser gives a link to another user";
    write_file(dir / "kept.ini", old_bytes);
    std::filesystem::create_symlink("kept.ini", target);
    ASSERT_EQ(::lchown(target.c_str(), 65534, 65534), 0);
    std::string err;
    ASSERT_TRUE(platform::replace_file(target, new_bytes, platform::Whose::person, err)) << err;
    EXPECT_FALSE(std::filesystem::is_symlink(target));
    EXPECT_EQ(read_file(target), new_bytes);
    EXPECT_EQ(read_file(dir / "kept.ini"), old_bytes);
}
#endif

TEST_F(FileReplace, APersonsLoopOfLinksIsRefusedAndLeftAsItIs) {
    if (test_support::on_windows) GTEST_SKIP() << "only administrators make symbolic links there";
    std::filesystem::create_symlink("other.ini", target);
    std::filesystem::create_symlink(target.filename(), dir / "other.ini");
    std::string err;
    EXPECT_FALSE(platform::replace_file(target, new_bytes, platform::Whose::person, err));
    EXPECT_EQ(err, "Cannot write \"" + target.string() + "\": Too many levels of symbolic links.");
    EXPECT_TRUE(std::filesystem::is_symlink(target));
    EXPECT_EQ(entries(), 2u);
}

// A read-only mark is the person's "do not replace", whoever may write the folder (the rename needs
// only that) and even for the superuser, whom permissions do not stop: the mark itself is looked
// at. The suite's own working files are replaced as before.
TEST_F(FileReplace, APersonsReadOnlyFileIsRefusedAndKept) {
    namespace fs = std::filesystem;
    using P = fs::perms;
    const struct {
        const char* name;
        P perms;
        bool through_link;
        platform::Whose whose;
        bool replaced;
    } cases[] = {
        {"read_only", P::owner_read | P::group_read | P::others_read, false, platform::Whose::person, false},
        {"no_permissions", P::none, false, platform::Whose::person, false},
        {"writable", P::owner_read | P::owner_write, false, platform::Whose::person, true},
        {"write_only", P::owner_write, false, platform::Whose::person, true},
        {"read_only_behind_a_link", P::owner_read, true, platform::Whose::person, false},
        {"suites_own_read_only_file", P::owner_read, false, platform::Whose::suite, true},
    };
    const fs::path file = dir / "chosen.csv";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (test_support::on_windows && (c.through_link || c.whose == platform::Whose::suite)) continue;
        fs::remove(target);
        write_file(file, old_bytes);
        fs::permissions(file, c.perms);
        if (c.through_link) fs::create_symlink(file.filename(), target);
        const fs::path name = c.through_link ? target : file;
        std::string err;
        EXPECT_EQ(platform::replace_file(name, new_bytes, c.whose, err), c.replaced) << err;
        if (!c.replaced) {
            EXPECT_EQ(err, "Cannot replace \"" + name.string() +
                               (c.through_link
                                    ? "\": the file it leads to, \"" + file.string() + "\", is read-only."
                                    : std::string("\": the file is read-only.")));
        }
        if (!test_support::on_windows) {  // whose files show only the read-only attribute
            EXPECT_EQ(fs::status(file).permissions() & P::all, c.perms);
        }
        fs::permissions(file, P::owner_all);
        EXPECT_EQ(read_file(file), c.replaced ? new_bytes : old_bytes);
        EXPECT_EQ(entries(), c.through_link ? 2u : 1u) << "a new file was left behind";
    }
}

// Before a writer that writes through names (the command interpreter's redirection), a link or
// a second name under a working file's name is removed; the file it led to, and a file of the
// name's own, are kept.
TEST_F(FileReplace, ASharedNameIsRemovedAndAFileOfItsOwnKept) {
    namespace fs = std::filesystem;
    const fs::path kept = dir / "kept.txt";
    const struct {
        const char* name;
        bool symbolic_link;
        void (*plant)(const fs::path& kept, const fs::path& at);
        bool removed;
    } cases[] = {
        {"symbolic_link", true,
         [](const fs::path& kept, const fs::path& at) { fs::create_symlink(kept, at); }, true},
        {"dangling_link", true,
         [](const fs::path& kept, const fs::path& at) {
             fs::create_symlink(kept.parent_path() / "none", at);
         },
         true},
        {"hard_link", false, [](const fs::path& kept, const fs::path& at) { fs::create_hard_link(kept, at); },
         true},
        {"own_file", false, [](const fs::path&, const fs::path& at) { write_file(at, new_bytes); }, false},
        {"nothing", false, [](const fs::path&, const fs::path&) {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.symbolic_link && test_support::on_windows) continue;  // only administrators make them there
        write_file(kept, old_bytes);
        fs::remove(target);
        c.plant(kept, target);
        std::string err;
        ASSERT_TRUE(platform::remove_shared_name(target, err)) << err;
        EXPECT_EQ(fs::exists(fs::symlink_status(target)), !c.removed && std::string(c.name) != "nothing");
        EXPECT_EQ(read_file(kept), old_bytes);
        EXPECT_EQ(fs::hard_link_count(kept), 1u);
    }
}

// A writer killed between creating its new file and the rename leaves that file; the next write
// of the same target removes it, and nothing else. The leftovers are aged, as a system may judge a
// file written a moment ago to be still in use.
struct LeftoverCase {
    const char* label;
    const char* name;
    bool removed;
};

void PrintTo(const LeftoverCase& c, std::ostream* out) {
    *out << '"' << c.name << (c.removed ? "\" removed" : "\" kept");
}

class FileReplaceLeftover : public FileReplace, public ::testing::WithParamInterface<LeftoverCase> {};

void age(const std::filesystem::path& file) {
    std::filesystem::last_write_time(file,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
}

TEST_P(FileReplaceLeftover, NextWriteRemovesOnlyItsTargetsAbandonedNewFiles) {
    const auto left = dir / GetParam().name;
    write_file(left, "cut");
    age(left);
    write_file(target, old_bytes);
    std::string err;
    ASSERT_TRUE(platform::replace_file(target, new_bytes, platform::Whose::suite, err)) << err;
    EXPECT_EQ(read_file(target), new_bytes);
    EXPECT_EQ(std::filesystem::exists(left), !GetParam().removed);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FileReplaceLeftover,
    ::testing::Values(LeftoverCase{"nine_digits", "settings file.ini.new-123456789", true},
                      LeftoverCase{"one_digit", "settings file.ini.new-7", true},
                      LeftoverCase{"ten_digits", "settings file.ini.new-1234567890", false},
                      LeftoverCase{"not_only_digits", "settings file.ini.new-12x", false},
                      LeftoverCase{"no_digits", "settings file.ini.new-", false},
                      LeftoverCase{"another_targets", "other.ini.new-123456789", false},
                      LeftoverCase{"another_suffix", "settings file.ini.old", false}),
    [](const ::testing::TestParamInfo<LeftoverCase>& info) { return std::string(info.param.label); });

TEST_F(FileReplace, ALiveWritersNewFileSurvivesAnotherWriteOfTheTarget) {
    platform::FileReplacement slow;
    std::string err;
    ASSERT_TRUE(slow.begin(target, platform::Whose::suite, err)) << err;
    ASSERT_TRUE(slow.write("slow ", err)) << err;
    ASSERT_EQ(entries(), 1u);
    age(std::filesystem::directory_iterator(dir.path())->path());

    ASSERT_TRUE(platform::replace_file(target, new_bytes, platform::Whose::suite, err)) << err;
    EXPECT_EQ(read_file(target), new_bytes);
    EXPECT_EQ(entries(), 2u);

    ASSERT_TRUE(slow.write("writer", err)) << err;
    ASSERT_TRUE(slow.commit(err)) << err;
    EXPECT_EQ(read_file(target), "slow writer");
    EXPECT_EQ(entries(), 1u);
}

// Two windows saving at the same moment: each save is whole, the last one wins, and a reader in
// between sees one of them, never a mixture or an empty file.
TEST_F(FileReplace, WritersRacingNeverMixAndAReaderNeverSeesAPart) {
    if (test_support::on_windows)
        GTEST_SKIP()
            << "Windows refuses to replace a file that a reader holds open; the rename fails and says so";
    const std::string first(5000, 'a');
    const std::string second(3000, 'b');
    write_file(target, first);
    std::atomic<bool> stop{false};
    std::atomic<int> failures{0};
    auto writer = [&](const std::string& bytes) {
        std::string err;
        for (int round = 0; round < 200; ++round)
            if (!platform::replace_file(target, bytes, platform::Whose::suite, err)) ++failures;
    };
    std::thread reader([&] {
        while (!stop) {
            const std::string seen = read_file(target);
            if (seen != first && seen != second) ++failures;
        }
    });
    std::thread one(writer, first);
    std::thread two(writer, second);
    one.join();
    two.join();
    stop = true;
    reader.join();
    EXPECT_EQ(failures, 0);
    const std::string last = read_file(target);
    EXPECT_TRUE(last == first || last == second);
    EXPECT_EQ(entries(), 1u);
}

TEST_F(FileReplace, RunLockLetsOneRunAtATimeAndIsFreeAgainAfterRelease) {
    const auto lock_file = dir / "run.lock";
    platform::RunLock first;
    platform::RunLock second;
    std::string err;
    ASSERT_TRUE(first.try_take(lock_file, err)) << err;
    EXPECT_FALSE(second.try_take(lock_file, err));
    EXPECT_TRUE(second.held_elsewhere());
    EXPECT_EQ(err, "Another run holds the lock file \"" + lock_file.string() + "\".");
    first.release();
    EXPECT_TRUE(second.try_take(lock_file, err)) << err;
    EXPECT_TRUE(second.held());

    platform::RunLock nowhere;
    EXPECT_FALSE(nowhere.try_take(dir / "no folder" / "run.lock", err));
    EXPECT_FALSE(nowhere.held_elsewhere());
    EXPECT_NE(err.find("no folder"), std::string::npos) << err;
}

}  // namespace
