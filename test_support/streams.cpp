/*
 * Both streams are scratch files opened for update in binary mode: each constructor takes a fresh
 * one from create_temporary, and each destructor closes it and deletes it, ignoring a failed
 * removal.
 */
#include "test_support/streams.h"

#include <atomic>
#include <random>
#include <stdexcept>
#include <system_error>

#include "test_support/files.h"

namespace test_support {

namespace {

// A fresh name in the temporary folder, never one that exists.
std::FILE* create_temporary(std::filesystem::path& path) {
    // The counter keeps names apart within the process and the random seed across processes; after
    // 100 names taken or unopenable, construction throws.
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = std::filesystem::temp_directory_path() /
               ("suite stream " + std::to_string(seed) + "-" + std::to_string(counter++) + ".tmp");
        if (std::filesystem::exists(path)) continue;
        if (std::FILE* file = std::fopen(path.string().c_str(), "w+b")) return file;
    }
    throw std::runtime_error("cannot create a temporary file");
}

void close_and_remove(std::FILE* file, const std::filesystem::path& path) {
    std::fclose(file);
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

}  // namespace

InputStream::InputStream(std::string_view bytes) : file_(create_temporary(path_)) {
    // A short write or failed flush removes the file here, because no destructor runs for an
    // object whose constructor throws.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() || std::fflush(file_) != 0) {
        close_and_remove(file_, path_);
        throw std::runtime_error("cannot write " + path_.string());
    }
    std::rewind(file_);
}

InputStream::~InputStream() { close_and_remove(file_, path_); }

OutputStream::OutputStream() : file_(create_temporary(path_)) {}

OutputStream::~OutputStream() { close_and_remove(file_, path_); }

std::string OutputStream::flushed() const { return read_file(path_); }

// Flushing first moves what file_ still buffers into the file that flushed reads by its path.
std::string OutputStream::bytes() {
    std::fflush(file_);
    return flushed();
}

}  // namespace test_support
