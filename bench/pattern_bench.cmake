# The median background pattern tick of mervak_win's main window at its design size, on screens
# scaled to 100 % and 200 % unless other scales are given:
#   cmake --build BUILD --target pattern_bench && BUILD/bin/pattern_bench [TICKS [SCALE...]]
add_executable(pattern_bench ${CMAKE_CURRENT_LIST_DIR}/pattern_bench.cpp)
target_link_libraries(pattern_bench PRIVATE card_window Qt6::Test)
