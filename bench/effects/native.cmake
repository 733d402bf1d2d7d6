# The animation tick benchmark: one whole tick at 1024x768 and at 3840x2160 in the same run.
find_package(benchmark REQUIRED)
add_executable(bench_effects ${CMAKE_SOURCE_DIR}/bench/effects/tick_bench.cpp)
target_link_libraries(bench_effects PRIVATE vantor_core benchmark::benchmark)
