# The median background pattern tick of mervak_win's main window at its design size:
#   cmake --build BUILD --target pattern_bench && BUILD/bin/pattern_bench [TICKS]
add_executable(pattern_bench ${CMAKE_CURRENT_LIST_DIR}/pattern_bench.cpp)
target_link_libraries(pattern_bench PRIVATE card_window Qt6::Test)
