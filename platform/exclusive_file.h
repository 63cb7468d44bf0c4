#pragma once
// Creating a file that must not exist yet, for writing in binary mode. fopen's "x" would say it,
// but the C runtime that MinGW programs use on Windows may not know that letter, and an unknown
// mode letter there can end the program in the invalid-parameter handler.

#include <cstdio>
#include <filesystem>

namespace platform {

/// Creates `path` and opens it for writing in binary mode. Returns nullptr with errno set when it
/// cannot, EEXIST when something of that name exists already (a link included, which is never
/// followed).
std::FILE* create_new_file(const std::filesystem::path& path);

}  // namespace platform
