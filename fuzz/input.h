#pragma once
// What every harness needs: the fuzzer's bytes as a C stream, a stream that swallows output, and
// a private folder for the readers that take a file by name.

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

/// Writes `bytes` as `name` in the scratch folder, replacing what was there.
inline void write_scratch_file(const char* name, std::string_view bytes) {
    std::FILE* file = std::fopen((scratch_folder() / name).c_str(), "wb");
    check(file != nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

}  // namespace fuzz
