#include "test_support/process.h"

#include "test_support/files.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace test_support {

namespace {

int open_or_throw(const std::filesystem::path& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot open " + path.string());
    return fd;
}

}  // namespace

ProcessResult run_program(const std::filesystem::path& program, const std::vector<std::string>& args,
                          std::string_view input, const std::filesystem::path& working_dir) {
    ScratchDir io;
    write_file(io / "in", input);
    int in_fd = open_or_throw(io / "in", O_RDONLY);
    int out_fd = open_or_throw(io / "out", O_WRONLY | O_CREAT | O_TRUNC);
    int err_fd = open_or_throw(io / "err", O_WRONLY | O_CREAT | O_TRUNC);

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
    while (::waitpid(pid, &wait_status, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error("cannot wait for " + program.string());
    }
    ProcessResult result;
    result.out = read_file(io / "out");
    result.err = read_file(io / "err");
    result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
    return result;
}

}  // namespace test_support
