// Programs are started with posix_spawn and an argument vector that we split ourselves, so no
// text of a batch file is ever seen by a shell.

#include "platform/batch_runner.h"

#include "platform/batch_line.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace platform {
namespace {

// The descriptors of one line's redirections, closed in the runner once the child has them.
class Redirections {
public:
    Redirections() = default;
    Redirections(const Redirections&) = delete;
    Redirections& operator=(const Redirections&) = delete;
    ~Redirections() {
        for (int fd : fds_)
            if (fd >= 0)
                ::close(fd);
    }

    /// Opens `file` for the child's descriptor `target`; false with errno set when it cannot.
    /// Files are opened close-on-exec, so only the duplicated descriptor reaches the child.
    bool open(const std::string& file, int target) {
        if (file.empty())
            return true;
        const int flags = target == STDIN_FILENO ? O_RDONLY : O_WRONLY | O_CREAT | O_TRUNC;
        const int fd = ::open(file.c_str(), flags | O_CLOEXEC, 0666);
        if (fd < 0)
            return false;
        fds_[target] = fd;
        return true;
    }

    int add_to(posix_spawn_file_actions_t& actions) const {
        for (int target = 0; target < 3; ++target)
            if (fds_[target] >= 0)
                if (int error = posix_spawn_file_actions_adddup2(&actions, fds_[target], target))
                    return error;
        return 0;
    }

private:
    int fds_[3] = {-1, -1, -1};
};

struct SpawnActions {
    posix_spawn_file_actions_t actions;
    SpawnActions() { posix_spawn_file_actions_init(&actions); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
};

// Starts `argv` (searched on the PATH when `search_path`) and waits for it. Returns 0 and the
// child's wait status in `status`, or the error number of a failed start.
int spawn_and_wait(const std::vector<std::string>& argv, bool search_path, const Redirections& redirections,
                   int& status) {
    SpawnActions spawn;
    if (int error = redirections.add_to(spawn.actions))
        return error;
    std::vector<char*> pointers;
    for (const std::string& word : argv)
        pointers.push_back(const_cast<char*>(word.c_str()));
    pointers.push_back(nullptr);
    pid_t pid = 0;
    const int error = search_path
                          ? posix_spawnp(&pid, pointers[0], &spawn.actions, nullptr, pointers.data(), environ)
                          : posix_spawn(&pid, pointers[0], &spawn.actions, nullptr, pointers.data(), environ);
    if (error)
        return error;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return errno;
    return 0;
}

class Runner {
public:
    Runner(const std::filesystem::path& batch_file, const std::filesystem::path& suite_folder, std::FILE* messages)
        : batch_file_(batch_file.string()), suite_folder_(suite_folder), messages_(messages) {}

    int run() {
        // Read whole and closed before the first line runs: an open stream would be inherited by
        // every program started, and by the viewer that may outlive the run.
        std::vector<std::string> lines;
        {
            std::ifstream in(batch_file_, std::ios::binary);
            if (!in) {
                std::fprintf(messages_, "runbat: cannot open %s: %s\n", batch_file_.c_str(), std::strerror(errno));
                return 1;
            }
            for (std::string text; std::getline(in, text);)
                lines.push_back(std::move(text));
            if (in.bad()) {
                std::fprintf(messages_, "runbat: cannot read %s\n", batch_file_.c_str());
                return 1;
            }
        }
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (!run_line(static_cast<int>(i) + 1, lines[i]))
                return 1;
        return 0;
    }

private:
    bool fail(int number, const std::string& what) {
        std::fprintf(messages_, "runbat: %s line %d: %s\n", batch_file_.c_str(), number, what.c_str());
        return false;
    }

    bool run_line(int number, const std::string& text) {
        const BatchLine line = parse_batch_line(text);
        switch (line.kind) {
        case BatchLine::Kind::empty:
            return true;
        case BatchLine::Kind::refused: {
            std::string shown = text;
            if (!shown.empty() && shown.back() == '\r')
                shown.pop_back();
            return fail(number, "refused, " + line.refusal + ": " + shown);
        }
        case BatchLine::Kind::command:
            break;
        }
        const BatchCommand& command = line.command;
        return command.kind == BatchCommand::Kind::viewer ? open_viewer(number, command.arguments[0])
                                                          : run_program(number, command);
    }

    bool run_program(int number, const BatchCommand& command) {
        // The input is opened first, so that a missing input does not empty an output file.
        Redirections redirections;
        const std::pair<const std::string*, int> order[] = {
            {&command.input, STDIN_FILENO}, {&command.output, STDOUT_FILENO}, {&command.error, STDERR_FILENO}};
        for (const auto& [file, target] : order)
            if (!redirections.open(*file, target))
                return fail(number, "cannot open " + *file + (target == STDIN_FILENO ? " for reading: " : " for writing: ") +
                                        std::strerror(errno));
        std::vector<std::string> argv{(suite_folder_ / command.program).string()};
        argv.insert(argv.end(), command.arguments.begin(), command.arguments.end());
        int status = 0;
        if (int error = spawn_and_wait(argv, false, redirections, status))
            return fail(number, "cannot start " + argv[0] + ": " + std::strerror(error));
        return true;  // the program's own status does not stop the file
    }

    bool open_viewer(int number, const std::string& file) {
        // A name that starts with a dash must not be taken for an option of the viewer.
        const std::vector<std::string> argv{"xdg-open", file.starts_with('-') ? "./" + file : file};
        int status = 0;
        if (int error = spawn_and_wait(argv, true, Redirections(), status))
            return fail(number, "cannot start the text viewer xdg-open: " + std::string(std::strerror(error)));
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::ostringstream how;
            if (WIFEXITED(status))
                how << "status " << WEXITSTATUS(status);
            else
                how << "signal " << WTERMSIG(status);
            return fail(number, "the text viewer xdg-open could not open " + file + " (" + how.str() + ")");
        }
        return true;
    }

    std::string batch_file_;
    std::filesystem::path suite_folder_;
    std::FILE* messages_;
};

}  // namespace

int run_batch_file(const std::filesystem::path& batch_file, const std::filesystem::path& suite_folder,
                   std::FILE* messages) {
    return Runner(batch_file, suite_folder, messages).run();
}

}  // namespace platform
