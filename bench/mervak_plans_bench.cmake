# What real plans take of mervak's bounds:
#   cmake --build BUILD --target mervak_plans_bench && BUILD/bin/mervak_plans_bench [PLANS [SEED]]
add_executable(mervak_plans_bench ${CMAKE_CURRENT_LIST_DIR}/mervak_plans_bench.cpp)
target_link_libraries(mervak_plans_bench PRIVATE card_engine)
