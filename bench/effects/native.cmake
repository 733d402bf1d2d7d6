# The animation tick benchmark: one whole tick at 1024x768 and at 3840x2160 in the same run.
find_package(benchmark REQUIRED)
add_executable(vantor_tick_bench ${CMAKE_SOURCE_DIR}/bench/effects/tick_bench.cpp)
target_link_libraries(vantor_tick_bench PRIVATE vantor_core benchmark::benchmark)
