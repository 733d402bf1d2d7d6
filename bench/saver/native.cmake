# bench_saver: wipe frames of each kind at 3840 x 2160 against a full-screen memcpy in the same
# run, and the composition of a 24-megapixel picture onto the screen.
find_package(benchmark REQUIRED)
add_executable(bench_saver ${CMAKE_SOURCE_DIR}/bench/saver/saver_bench.cpp)
target_link_libraries(bench_saver PRIVATE vantor_core benchmark::benchmark)
