#pragma once
// C streams for tests that drive an engine in-process: one that reads given bytes and one whose
// bytes can be read back. Both are temporary files, which every system has (memory streams are
// POSIX only); the files are removed when the stream is.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace test_support {

/// A stream that reads exactly `bytes`, in binary mode.
class InputStream {
public:
    explicit InputStream(std::string_view bytes);
    ~InputStream();
    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;

    std::FILE* file() const { return file_; }

private:
    std::filesystem::path path_;
    std::FILE* file_;
};

/// A binary stream that collects everything written to it.
class OutputStream {
public:
    OutputStream();
    ~OutputStream();
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

    std::FILE* file() const { return file_; }
    /// What the stream has handed on so far, without flushing it: what a reader at the other
    /// end would have seen by now.
    std::string flushed() const;
    /// Everything written, after flushing the stream.
    std::string bytes();

private:
    std::filesystem::path path_;
    std::FILE* file_;
};

}  // namespace test_support
