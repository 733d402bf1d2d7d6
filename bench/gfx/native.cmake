# bench_gfx: full-screen blits against memcpy of the same bytes, and a large StretchBlt.
find_package(benchmark REQUIRED)
add_executable(bench_gfx ${CMAKE_SOURCE_DIR}/bench/gfx/gfx_bench.cpp)
target_link_libraries(bench_gfx PRIVATE vantor_core benchmark::benchmark)
