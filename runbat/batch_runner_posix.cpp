// Programs are started with posix_spawn and an argument vector that we split ourselves, so no
// text of a batch file is ever seen by a shell.

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_replace.h"
#include "platform/viewer_copy.h"
#include "runbat/batch_line.h"
#include "runbat/batch_runner.h"

extern char** environ;

namespace runbat {
namespace {

const char* kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "not a plain file but a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "not a plain file but a device";
    if (S_ISFIFO(mode)) return "not a plain file but a pipe";
    return "not a plain file";
}

// False, with the reason for the error number `error` in `err`.
[[nodiscard]] bool failed(int error, std::string& err) {
    err = std::strerror(error);
    return false;
}

// One line's redirections. The input is a plain file opened without waiting: a pipe under its name
// would hold the run, and the folder with it, until something wrote to it. An output goes to a new
// file beside its name, which takes that name once the program has ended, as every file of the
// suite is written: a link or a second name of another file there is replaced, never written
// through, and a program that cannot finish its output leaves the old file whole.
class Redirections {
public:
    Redirections() = default;
    Redirections(const Redirections&) = delete;
    Redirections& operator=(const Redirections&) = delete;
    ~Redirections() {
        if (input_ >= 0) ::close(input_);
    }

    /// Opens `file` for the child's standard input; false with the reason in `err`.
    [[nodiscard]] bool open_input(const std::string& file, std::string& err) {
        if (file.empty()) return true;
        const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            err = std::strerror(errno);
            return false;
        }
        input_ = fd;
        struct stat status {};
        if (::fstat(fd, &status) != 0) {
            err = std::strerror(errno);
            return false;
        }
        if (!S_ISREG(status.st_mode)) {
            err = kind_of(status.st_mode);
            return false;
        }
        // The program reads as from any file: it may not meet a read that would rather wait.
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
            err = std::strerror(errno);
            return false;
        }
        return true;
    }

    /// Begins the new file for `file`, the child's standard output or error (`target`).
    [[nodiscard]] bool open_output(const std::string& file, int target, std::string& err) {
        if (file.empty()) return true;
        auto& output = outputs_[target - STDOUT_FILENO];
        output = std::make_unique<platform::FileReplacement>();
        return output->begin(file, platform::Whose::suite, err);
    }

    /// Has the child take the redirections; false with the system's reason in `err`.
    [[nodiscard]] bool add_to(posix_spawn_file_actions_t& actions, std::string& err) const {
        if (input_ >= 0)
            if (int error = posix_spawn_file_actions_adddup2(&actions, input_, STDIN_FILENO))
                return failed(error, err);
        for (int target = STDOUT_FILENO; target <= STDERR_FILENO; ++target)
            if (const auto& output = outputs_[target - STDOUT_FILENO])
                if (int error =
                        posix_spawn_file_actions_adddup2(&actions, ::fileno(output->stream()), target))
                    return failed(error, err);
        return true;
    }

    /// Gives each output's name the program's output; false with the sentence in `err`.
    [[nodiscard]] bool commit(std::string& err) {
        for (auto& output : outputs_)
            if (output && !output->commit(err)) return false;
        return true;
    }

private:
    int input_ = -1;
    std::unique_ptr<platform::FileReplacement> outputs_[2];
};

struct SpawnActions {
    posix_spawn_file_actions_t actions;
    SpawnActions() { posix_spawn_file_actions_init(&actions); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
};

// Starts `argv`, whose first word is a path, and waits for it: true with the child's wait status in
// `status`, or false with the reason of a failed start in `err`. Descriptors that the runner
// inherited (the run's lock, handed down by the window) reach the child unless `standard_only`.
[[nodiscard]] bool spawn_and_wait(const std::vector<std::string>& argv, const Redirections& redirections,
                                  bool standard_only, int& status, std::string& err) {
    SpawnActions spawn;
    if (!redirections.add_to(spawn.actions, err)) return false;
    if (standard_only)
        if (int error = posix_spawn_file_actions_addclosefrom_np(&spawn.actions, STDERR_FILENO + 1))
            return failed(error, err);
    std::vector<char*> pointers;
    for (const std::string& word : argv) pointers.push_back(const_cast<char*>(word.c_str()));
    pointers.push_back(nullptr);
    pid_t pid = 0;
    if (int error = posix_spawn(&pid, pointers[0], &spawn.actions, nullptr, pointers.data(), environ))
        return failed(error, err);
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return failed(errno, err);
    return true;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Whether `path` is a file that we may execute; if not, false with the reason that starting it
// would give in `err`.
[[nodiscard]] bool executable(const std::string& path, std::string& err) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) return failed(errno, err);
    if (!S_ISREG(info.st_mode)) return failed(EACCES, err);  // what execve says of a folder or a device
    return ::access(path.c_str(), X_OK) == 0 || failed(errno, err);
}

// Whether `argv` can be started as far as can be known beforehand: the program is an executable
// file and the arguments with the environment fit the system's limit. If not, false with the
// reason in `err`.
[[nodiscard]] bool startable(const std::vector<std::string>& argv, std::string& err) {
    if (!executable(argv[0], err)) return false;
    const long limit = ::sysconf(_SC_ARG_MAX);
    std::size_t size = 0;
    for (const std::string& word : argv) size += word.size() + 1 + sizeof(char*);
    for (char** variable = environ; *variable; ++variable) size += std::strlen(*variable) + 1 + sizeof(char*);
    return !(limit > 0 && size > static_cast<std::size_t>(limit)) || failed(E2BIG, err);
}

class Runner {
public:
    Runner(const std::filesystem::path& batch_file, const std::filesystem::path& suite_folder,
           std::FILE* messages)
        : batch_file_(batch_file.string()), suite_folder_(suite_folder), messages_(messages) {}

    int run() {
        // Opened close-on-exec, so that no program started, nor the viewer that may outlive the
        // run, holds the batch file open. Read line by line as the lines run: only the line at
        // hand is held, however long the file.
        const int fd = ::open(batch_file_.c_str(), O_RDONLY | O_CLOEXEC);
        std::unique_ptr<std::FILE, FileCloser> in(fd < 0 ? nullptr : ::fdopen(fd, "rb"));
        if (!in) {
            std::fprintf(messages_, "runbat: cannot open %s: %s\n", batch_file_.c_str(),
                         std::strerror(errno));
            if (fd >= 0) ::close(fd);
            return 1;
        }
        BatchLineReader reader(in.get());
        std::string text;
        for (std::size_t number = 1;; ++number) {
            switch (reader.next(text)) {
                case BatchLineReader::Result::end:
                    return 0;
                case BatchLineReader::Result::read_error:
                    std::fprintf(messages_, "runbat: cannot read %s\n", batch_file_.c_str());
                    return 1;
                case BatchLineReader::Result::too_long:
                    fail(number, "longer than " + std::to_string(max_batch_line_length) + " characters");
                    return 1;
                case BatchLineReader::Result::line:
                    if (!run_line(number, text)) return stop_status_;
                    break;
            }
        }
    }

private:
    bool fail(std::size_t number, const std::string& what) {
        std::fprintf(messages_, "runbat: %s line %zu: %s\n", batch_file_.c_str(), number, what.c_str());
        return false;
    }

    [[nodiscard]] bool run_line(std::size_t number, const std::string& text) {
        const BatchLine line = parse_batch_line(text);
        switch (line.kind) {
            case BatchLine::Kind::empty:
                return true;
            case BatchLine::Kind::refused: {
                std::string shown = text;
                if (!shown.empty() && shown.back() == '\r') shown.pop_back();
                return fail(number, "refused, " + line.refusal + ": " + visible_text(shown));
            }
            case BatchLine::Kind::exit_check:
                if (!line.check.ends_file(last_status_)) return true;
                stop_status_ = line.check.status;
                return fail(number, "ends the file with status " + std::to_string(line.check.status) +
                                        " after status " + std::to_string(last_status_));
            case BatchLine::Kind::command:
                break;
        }
        const BatchCommand& command = line.command;
        return command.kind == BatchCommand::Kind::viewer ? open_viewer(number, command.arguments[0])
                                                          : run_program(number, command);
    }

    [[nodiscard]] bool run_program(std::size_t number, const BatchCommand& command) {
        std::vector<std::string> argv{(suite_folder_ / command.program).string()};
        argv.insert(argv.end(), command.arguments.begin(), command.arguments.end());
        // Whatever keeps the program from starting is found before a redirection opens, so that the
        // message says that. (A start can still fail later for reasons no check foresees, such as
        // a file that is no program at all; its outputs are dropped and the old files stay.)
        if (std::string err; !startable(argv, err))
            return fail(number, "cannot start " + visible_text(argv[0], 200) + ": " + err);
        Redirections redirections;
        if (std::string err; !redirections.open_input(command.input, err))
            return fail(number, "cannot open " + visible_text(command.input) + " for reading: " + err);
        for (const auto& [file, target] :
             {std::pair{&command.output, STDOUT_FILENO}, {&command.error, STDERR_FILENO}})
            if (std::string err; !redirections.open_output(*file, target, err))
                return fail(number, visible_text(err, 200));
        int status = 0;
        if (std::string err; !spawn_and_wait(argv, redirections, false, status, err))
            return fail(number, "cannot start " + visible_text(argv[0], 200) + ": " + err);
        // A program's own failure (a plan that never pays off, a roster it cannot open) still
        // leaves a report to read and does not stop the file. A lost output does: the next line
        // would convert or show a cut or empty file as if it were the report.
        const std::string name = command.program + ".exe";
        if (WIFSIGNALED(status)) {
            stop_status_ = output_lost_status;
            const int signal = WTERMSIG(status);
            const char* what = ::strsignal(signal);
            return fail(number, name + " was ended by signal " + std::to_string(signal) + " (" +
                                    (what ? what : "unknown") + ") before its output was whole");
        }
        last_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
        if (last_status_ == output_lost_status) {
            stop_status_ = output_lost_status;
            return fail(number,
                        name + " could not write its output (status " + std::to_string(last_status_) + ")");
        }
        if (std::string err; !redirections.commit(err)) {
            stop_status_ = output_lost_status;
            return fail(number, visible_text(err, 200));
        }
        return true;
    }

    [[nodiscard]] bool open_viewer(std::size_t number, const std::string& file) {
        // The viewer reads its file whenever it gets to it, after this run has ended and another
        // may be writing the same name, so it is shown a copy that no run writes.
        platform::ViewerHandOver hand_over;
        if (std::string err; !platform::hand_to_viewer(file, hand_over, err))
            return fail(number, hand_over.viewer_found ? visible_text(err, 200)
                                                       : "cannot start the text viewer: " + err);
        // Without a copy the viewer is shown the file itself, and the person is told why: this
        // run holds the folder until the viewer has started, but not while it is open.
        if (!hand_over.notice.empty())
            std::fprintf(messages_, "runbat: %s\n", visible_text(hand_over.notice, 1000).c_str());
        const std::string& viewer = hand_over.viewer;
        const std::vector<std::string> argv{viewer, hand_over.shown.string()};
        int status = 0;
        // An application that the viewer starts may live on for hours: it must not hold the run's
        // lock, nor anything else of the run's.
        if (std::string err; !spawn_and_wait(argv, Redirections(), true, status, err))
            return fail(number, "cannot start the text viewer " + viewer + ": " + err);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::ostringstream how;
            if (WIFEXITED(status))
                how << "status " << WEXITSTATUS(status);
            else
                how << "signal " << WTERMSIG(status);
            return fail(number, "the text viewer xdg-open could not open " + visible_text(file) + " (" +
                                    how.str() + ")");
        }
        return true;
    }

    std::string batch_file_;
    std::filesystem::path suite_folder_;
    std::FILE* messages_;
    int last_status_ = 0;  // the last program's exit status: the command interpreter's errorlevel
    int stop_status_ = 1;  // the runner's status when a line stops the file
};

}  // namespace

int run_batch_file(const std::filesystem::path& batch_file, const std::filesystem::path& suite_folder,
                   std::FILE* messages) {
    return Runner(batch_file, suite_folder, messages).run();
}

}  // namespace runbat
