#pragma once
// What every harness needs: the fuzzer's bytes as a C stream, streams that swallow output or keep
// what a check compares of it, and a private folder for the readers that take a file by name.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

/// Ends the run as a crash, which the fuzzer keeps the input of, when a property does not hold.
inline void check(bool condition) {
    if (!condition) __builtin_trap();
}

/// A read-only stream over `data`; an empty input reads as an empty file.
inline std::FILE* open_input(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return std::fopen("/dev/null", "rb");
    return ::fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
}

/// Output that costs neither memory nor disk, however much the code under test writes.
inline std::FILE* discard() {
    static std::FILE* const null = std::fopen("/dev/null", "wb");
    return null;
}

/// A folder of this process's own, made once under the temporary folder (TMPDIR), for files
/// written from the input.
inline const std::filesystem::path& scratch_folder() {
    static const std::filesystem::path folder = [] {
        std::string name = (std::filesystem::temp_directory_path() / "suite-fuzz-XXXXXX").string();
        check(::mkdtemp(name.data()) != nullptr);
        return std::filesystem::path(name);
    }();
    return folder;
}

/// Output that keeps of what is written only what a check compares, so that memory stays small
/// however much a run writes: its size, a digest of its bytes and its last bytes. Whole once
/// closed.
class Output {
public:
    Output() : file_(::fopencookie(this, "w", {nullptr, &Output::write, nullptr, nullptr})) {
        check(file_ != nullptr);
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    ~Output() { close(); }

    std::FILE* file() const { return file_; }
    void close() {
        if (file_ != nullptr) std::fclose(file_);
        file_ = nullptr;
    }
    bool operator==(const Output& other) const {
        return size == other.size && digest == other.digest && tail == other.tail;
    }

    std::uint64_t size = 0;
    std::uint64_t digest = 14695981039346656037u;  // FNV-1a
    std::string tail;                              // the last tail_limit bytes
    static constexpr std::size_t tail_limit = 8192;

private:
    static ssize_t write(void* cookie, const char* data, std::size_t size) {
        Output& out = *static_cast<Output*>(cookie);
        for (std::size_t at = 0; at < size; ++at)
            out.digest = (out.digest ^ static_cast<unsigned char>(data[at])) * 1099511628211u;
        out.size += size;
        out.tail.append(data, size);
        if (out.tail.size() > tail_limit) out.tail.erase(0, out.tail.size() - tail_limit);
        return static_cast<ssize_t>(size);
    }

    std::FILE* file_;
};

/// Writes `bytes` as `name` in the scratch folder, replacing what was there.
inline void write_scratch_file(const char* name, std::string_view bytes) {
    std::FILE* file = std::fopen((scratch_folder() / name).c_str(), "wb");
    check(file != nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

/// What the file `name` of the scratch folder holds.
inline std::string read_scratch_file(const char* name) {
    std::FILE* file = std::fopen((scratch_folder() / name).c_str(), "rb");
    check(file != nullptr);
    std::string bytes;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, got);
    std::fclose(file);
    return bytes;
}

}  // namespace fuzz
