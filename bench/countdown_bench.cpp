// Cost of one countdown tick over a span of three centuries: the month walk takes one step per
// month and runs from scratch every second, so this is the worst case a user is likely to type.

#include <benchmark/benchmark.h>

#include "countdown/countdown.h"

namespace {

void BM_compute_countdown_three_centuries(benchmark::State& state) {
    const sendral::CountdownInput input{"1/1/1900", "0", "12/31/2199", "0", {13, 20, 15}};
    for (auto _ : state) {
        sendral::CountdownResult result = sendral::compute_countdown(input);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_compute_countdown_three_centuries)->Unit(benchmark::kMicrosecond);

// A short span shows the fixed cost of reading and formatting apart from the walk.
void BM_compute_countdown_four_days(benchmark::State& state) {
    const sendral::CountdownInput input{"1/1/2006", "0", "1/5/2006", "0", {13, 20, 15}};
    for (auto _ : state) {
        sendral::CountdownResult result = sendral::compute_countdown(input);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_compute_countdown_four_days)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
