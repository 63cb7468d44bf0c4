# The time from GO to the viewer's start, with the real runner, engine and converter:
#   cmake --build BUILD --target card_pipeline_bench && BUILD/bin/card_pipeline_bench [RUNS]
add_executable(card_pipeline_bench ${CMAKE_CURRENT_LIST_DIR}/card_pipeline_bench.cpp)
target_link_libraries(card_pipeline_bench PRIVATE card_pipeline window_launch)
add_dependencies(card_pipeline_bench mervak u2d)
if(TARGET runbat)
  add_dependencies(card_pipeline_bench runbat)
endif()
