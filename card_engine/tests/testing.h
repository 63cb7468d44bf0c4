#pragma once
// Helpers for the engine's tests: the engine's units in the test process with real C streams
// (input from given bytes, output captured byte for byte), and the report's fixed first line.

#include <cstdio>
#include <string>
#include <string_view>

namespace mervak::tests {

/// The first line of every report.
inline constexpr char kReportHeader[] = "       CardName\t     Debt\t Interest\t(% of Int):\t   Paying HP\n";

/// A stream that reads exactly `bytes`.
class InputStream {
public:
    explicit InputStream(std::string_view bytes);
    ~InputStream();
    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;

    std::FILE* file() const { return file_; }

private:
    std::FILE* file_;
};

/// A stream whose bytes can be read back at any time.
class OutputStream {
public:
    OutputStream();
    ~OutputStream();
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

    std::FILE* file() const { return file_; }
    std::string bytes();

private:
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* file_;
};

/// What a whole run of the engine wrote and returned.
struct RunResult {
    std::string report;   // standard output
    std::string prompts;  // standard error
    int status = -1;      // exit status
};

/// mervak::run on `input`, in this process.
RunResult run_engine(std::string_view input);

}  // namespace mervak::tests
