#include "card_engine/tests/testing.h"

#include "card_engine/engine.h"

#include <cstdlib>
#include <stdexcept>

namespace mervak::tests {

InputStream::InputStream(std::string_view bytes) : file_(std::tmpfile()) {
    if (file_ == nullptr) throw std::runtime_error("cannot create a temporary file");
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
    std::rewind(file_);
}

InputStream::~InputStream() { std::fclose(file_); }

OutputStream::OutputStream() : file_(open_memstream(&buffer_, &size_)) {
    if (file_ == nullptr) throw std::runtime_error("cannot open a memory stream");
}

OutputStream::~OutputStream() {
    std::fclose(file_);
    std::free(buffer_);
}

std::string OutputStream::bytes() {
    std::fflush(file_);
    return {buffer_, size_};
}

RunResult run_engine(std::string_view input) {
    InputStream in(input);
    OutputStream report;
    OutputStream prompts;
    RunResult result;
    result.status = run(in.file(), report.file(), prompts.file());
    result.report = report.bytes();
    result.prompts = prompts.bytes();
    return result;
}

}  // namespace mervak::tests
