// The time from a program's start to its first frame on a virtual screen. Xvfb started with
// "-fbdir FOLDER" keeps its screen in FOLDER/Xvfb_screen0, an X window dump that it draws into; this
// watcher samples the pixels of that file, starts the program on a blank screen and prints the
// milliseconds until the first of them changes, the moment a person would see the window, and the
// processor time the program had taken when it was ended then, which other work sharing the
// machine inflates less.
//   first_frame SCREEN_FILE PROGRAM [ARGUMENT...]
// Exit status 0 with the two times printed, 1 when the screen never went blank, the program ended
// before it showed anything or took longer than a minute, 2 when the screen file cannot be read.

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One pixel in this many, across and down, is sampled: enough for any window, cheap to poll.
constexpr std::size_t sample_step = 8;
constexpr auto poll_interval = std::chrono::microseconds(500);
constexpr auto blank_wait = std::chrono::seconds(10);
constexpr auto longest_start = std::chrono::seconds(60);

struct Screen {
    const unsigned char* bytes = nullptr;
    std::vector<std::size_t> samples;  // offsets of the sampled 32-bit pixels
};

std::uint32_t big_endian(const unsigned char* at) {
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 | at[3];
}

std::uint32_t pixel(const Screen& screen, std::size_t offset) {
    std::uint32_t value = 0;
    std::memcpy(&value, screen.bytes + offset, sizeof value);
    return value;
}

// The dump's header: 25 big-endian 32-bit fields, of which these are used.
enum Field {
    header_size = 0,
    file_version = 1,
    width = 4,
    height = 5,
    bits_per_pixel = 11,
    bytes_per_line = 12,
    colour_count = 19,
    field_count = 25
};
constexpr std::uint32_t dump_version = 7;
constexpr std::size_t colour_entry_size = 12;

std::optional<Screen> map_screen(const char* path) {
    const int file = open(path, O_RDONLY);
    struct stat status {};
    if (file < 0 || fstat(file, &status) != 0 || status.st_size < 4 * field_count) return std::nullopt;
    const auto size = static_cast<std::size_t>(status.st_size);
    void* bytes = mmap(nullptr, size, PROT_READ, MAP_SHARED, file, 0);
    close(file);
    if (bytes == MAP_FAILED) return std::nullopt;
    Screen screen{static_cast<const unsigned char*>(bytes), {}};
    const auto field = [&screen](Field f) { return std::size_t{big_endian(screen.bytes + 4 * f)}; };
    const std::size_t pixels = field(header_size) + field(colour_count) * colour_entry_size;
    if (field(file_version) != dump_version || field(bits_per_pixel) != 32 ||
        pixels + field(height) * field(bytes_per_line) > size || field(width) * 4 > field(bytes_per_line))
        return std::nullopt;
    for (std::size_t y = 0; y < field(height); y += sample_step)
        for (std::size_t x = 0; x < field(width); x += sample_step)
            screen.samples.push_back(pixels + y * field(bytes_per_line) + x * 4);
    return screen;
}

// The one colour of every sample, once the screen shows nothing but its background.
std::optional<std::uint32_t> blank_colour(const Screen& screen) {
    const Clock::time_point give_up = Clock::now() + blank_wait;
    while (Clock::now() < give_up) {
        const std::uint32_t first = pixel(screen, screen.samples.front());
        bool blank = true;
        for (const std::size_t offset : screen.samples) blank = blank && pixel(screen, offset) == first;
        if (blank) return first;
        std::this_thread::sleep_for(poll_interval);
    }
    return std::nullopt;
}

bool changed(const Screen& screen, std::uint32_t blank) {
    for (const std::size_t offset : screen.samples)
        if (pixel(screen, offset) != blank) return true;
    return false;
}

struct Times {
    double wall_ms;
    double cpu_ms;
};

double ms(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

// Milliseconds from the start of the program in `argv` to the first changed sample.
std::optional<Times> time_first_frame(const Screen& screen, std::uint32_t blank, char* argv[]) {
    const Clock::time_point start = Clock::now();
    const pid_t program = fork();
    if (program == 0) {
        execvp(argv[0], argv);
        std::perror(argv[0]);
        _exit(127);
    }
    if (program < 0) return std::nullopt;
    std::optional<double> shown;
    while (Clock::now() - start < longest_start) {
        if (changed(screen, blank)) {
            shown = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
        if (waitpid(program, nullptr, WNOHANG) == program) return std::nullopt;
        std::this_thread::sleep_for(poll_interval);
    }
    kill(program, SIGTERM);
    rusage usage{};
    if (wait4(program, nullptr, 0, &usage) != program || !shown) return std::nullopt;
    return Times{*shown, ms(usage.ru_utime) + ms(usage.ru_stime)};
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fputs("Usage: first_frame SCREEN_FILE PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    const std::optional<Screen> screen = map_screen(argv[1]);
    if (!screen) {
        std::fprintf(stderr, "first_frame: %s is not the screen file of an Xvfb with 32-bit pixels\n",
                     argv[1]);
        return 2;
    }
    const std::optional<std::uint32_t> blank = blank_colour(*screen);
    if (!blank) {
        std::fputs("first_frame: the screen never showed its background alone\n", stderr);
        return 1;
    }
    const std::optional<Times> shown = time_first_frame(*screen, *blank, argv + 2);
    if (!shown) {
        std::fprintf(stderr, "first_frame: %s showed nothing\n", argv[2]);
        return 1;
    }
    std::printf("%.1f %.1f\n", shown->wall_ms, shown->cpu_ms);
    return 0;
}
