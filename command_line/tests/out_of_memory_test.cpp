// A console program that runs out of memory says so in one line of its own and ends with the
// status it chose, instead of an abort; any other outcome of its work passes through untouched.

#include "command_line/out_of_memory.h"

#include <new>
#include <stdexcept>

#include <gtest/gtest.h>

#include "test_support/streams.h"

namespace {

TEST(OutOfMemory, AFailedAllocationBecomesTheLineAndTheStatus) {
    test_support::OutputStream messages;
    const int status = command_line::run_or_say_out_of_memory([]() -> int { throw std::bad_alloc(); },
                                                              messages.file(), "vemo", 2, "\r\n");
    EXPECT_EQ(status, 2);
    EXPECT_EQ(messages.flushed(), "vemo: out of memory\r\n");  // whole before the program ends
    test_support::OutputStream plain;
    command_line::run_or_say_out_of_memory([]() -> int { throw std::bad_alloc(); }, plain.file(), "u2d", 3);
    EXPECT_EQ(plain.flushed(), "u2d: out of memory\n");
}

TEST(OutOfMemory, TheWorksOwnStatusAndOtherExceptionsPassThrough) {
    test_support::OutputStream messages;
    EXPECT_EQ(command_line::run_or_say_out_of_memory([] { return 3; }, messages.file(), "x", 2), 3);
    EXPECT_THROW(command_line::run_or_say_out_of_memory(
                     []() -> int { throw std::runtime_error("not memory"); }, messages.file(), "x", 2),
                 std::runtime_error);
    EXPECT_EQ(messages.bytes(), "");
}

}  // namespace
