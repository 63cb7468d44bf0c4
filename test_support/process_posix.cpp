/*
 * Runs a program by fork and execv, with its standard streams on files in a ScratchDir: the input
 * is written to a file first, and output and error go to files that are read back after waitpid.
 * As the ordinary user, the child drops its supplementary groups, its group and its user to 65534
 * before exec. The child exits with 126, 125 or 127 for a failed chdir, a failed drop of rights
 * and a failed exec.
 */
#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "test_support/files.h"
#include "test_support/process.h"
#include "test_support/system.h"

namespace test_support {

namespace {

int open_or_throw(const std::filesystem::path& path, int flags) {
    // O_CLOEXEC keeps these descriptors out of the executed program; its streams 0 to 2 are dup2
    // copies, which do not carry the flag.
    int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot open " + path.string());
    return fd;
}

// The user and group a run takes on instead of the superuser's: Debian's "nobody" and "nogroup".
constexpr uid_t ordinary_user = 65534;
constexpr gid_t ordinary_group = 65534;

// `as_ordinary_user`: the child gives up the superuser's rights for good before it starts the
// program; the streams it already holds stay open.
ProcessResult run(const std::filesystem::path& program, const std::vector<std::string>& args,
                  std::string_view input, const std::filesystem::path& working_dir, bool as_ordinary_user) {
    ScratchDir io;
    write_file(io / "in", input);
    int in_fd = open_or_throw(io / "in", O_RDONLY);
    int out_fd = open_or_throw(io / "out", O_WRONLY | O_CREAT | O_TRUNC);
    int err_fd = open_or_throw(io / "err", O_WRONLY | O_CREAT | O_TRUNC);

    // argv points into words, which must outlive execv; argv[0] is the program path, and execv
    // searches no PATH.
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("cannot fork");
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        if (!working_dir.empty() && ::chdir(working_dir.c_str()) != 0) ::_exit(126);
        // Groups go before the group, and the group before the user, since after setuid the
        // process may no longer change them.
        if (as_ordinary_user &&
            (::setgroups(0, nullptr) != 0 || ::setgid(ordinary_group) != 0 || ::setuid(ordinary_user) != 0))
            ::_exit(125);
        ::dup2(in_fd, 0);
        ::dup2(out_fd, 1);
        ::dup2(err_fd, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(in_fd);
    ::close(out_fd);
    ::close(err_fd);

    int wait_status = 0;
    // Retries a wait interrupted by a signal.
    while (::waitpid(pid, &wait_status, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error("cannot wait for " + program.string());
    }
    ProcessResult result;
    result.out = read_file(io / "out");
    result.err = read_file(io / "err");
    // A child killed by SIGKILL (9) gives 137.
    result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
    return result;
}

}  // namespace

ProcessResult run_program(const std::filesystem::path& program, const std::vector<std::string>& args,
                          std::string_view input, const std::filesystem::path& working_dir) {
    return run(program, args, input, working_dir, false);
}

ProcessResult run_program_as_ordinary_user(const std::filesystem::path& program,
                                           const std::vector<std::string>& args) {
    return run(program, args, {}, {}, is_superuser());
}

void give_to_ordinary_user(const std::filesystem::path& path) {
    if (is_superuser() && ::lchown(path.c_str(), ordinary_user, ordinary_group) != 0)
        throw std::runtime_error("cannot give " + path.string() + " to the ordinary user");
}

}  // namespace test_support
