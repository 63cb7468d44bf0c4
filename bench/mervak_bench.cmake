# The printf-per-line baseline that bench/mervak_bench.sh runs beside mervak:
#   cmake --build BUILD --target mervak mervak_printf_baseline && bench/mervak_bench.sh BUILD/bin
add_executable(mervak_printf_baseline ${CMAKE_CURRENT_LIST_DIR}/mervak_printf_baseline.cpp)
target_link_libraries(mervak_printf_baseline PRIVATE card_engine console_streams)
