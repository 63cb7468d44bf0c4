/*
 * Binary whole-file helpers, a text form of permission bits, and ScratchDir, which claims a fresh
 * randomly named folder under the temporary folder and deletes it with its contents on
 * destruction. Each helper throws std::runtime_error on failure; ScratchDir throws only after 100
 * attempts all fail.
 */
#include "test_support/files.h"

#include <cstddef>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace test_support {

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    // Reads to end of file through stream buffer iterators, so an empty file gives an empty
    // string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Checked after the write, so both a failed open and a failed write throw.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string permissions_text(std::filesystem::perms mode) {
    using std::filesystem::perms;
    const perms bits[] = {perms::owner_read,  perms::owner_write,  perms::owner_exec,
                          perms::group_read,  perms::group_write,  perms::group_exec,
                          perms::others_read, perms::others_write, perms::others_exec};
    std::string text = "rwxrwxrwx";
    // Position i of "rwxrwxrwx" matches bits[i], and a missing bit becomes '-': mode 0640 gives
    // "rw-r-----".
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((mode & bits[i]) == perms::none) text[i] = '-';
    return text;
}

ScratchDir::ScratchDir() {
    // create_directory says whether it made the folder, so a name that exists is never shared.
    std::mt19937 random{std::random_device{}()};
    const auto parent = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The number runs from 0 to 999999999, and the error_code keeps a name that already exists
        // from throwing.
        auto candidate = parent / ("suite test " + std::to_string(random() % 1000000000u));
        std::error_code error;
        if (std::filesystem::create_directory(candidate, error)) {
            path_ = std::move(candidate);
            return;
        }
    }
    throw std::runtime_error("cannot create a scratch folder in " + parent.string());
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace test_support
