// Stands in for a suite program in process tests: appends one line to the file named by
// RECORD_LOG with its own name, its arguments and what it read on standard input, and writes a
// marker to standard output and to standard error. "--sleep" makes it slow, "--fail" makes it
// end with status 3, "--status=N" with status N, and "--abort" makes it die (by SIGABRT on POSIX)
// after writing.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    const std::string name = std::filesystem::path(argv[0]).filename().string();
    bool fail = false;
    bool abort = false;
    int status = 0;
    std::string line = name;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--sleep") std::this_thread::sleep_for(std::chrono::milliseconds(300));
        fail = fail || argument == "--fail";
        abort = abort || argument == "--abort";
        if (argument.rfind("--status=", 0) == 0) status = std::atoi(argument.c_str() + 9);
        line += " [" + argument + "]";
    }
    const std::string input{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    line += " stdin=[" + input + "]\n";
    if (const char* log = std::getenv("RECORD_LOG")) {
        if (std::FILE* file = std::fopen(log, "ab")) {
            std::fputs(line.c_str(), file);
            std::fclose(file);
        }
    }
    std::printf("out of %s\n", name.c_str());
    std::fprintf(stderr, "err of %s\n", name.c_str());
    std::fflush(stdout);
    if (abort) std::abort();
    return fail ? 3 : status;
}
