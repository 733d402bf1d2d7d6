# bench_catalogue: the picture walk against a bare directory walk of the same generated tree, and
# the sort and random order against the quadratic algorithms, all in one run.
find_package(benchmark REQUIRED)
add_executable(bench_catalogue ${CMAKE_SOURCE_DIR}/bench/catalogue/catalogue_bench.cpp)
target_include_directories(bench_catalogue PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(bench_catalogue PRIVATE vantor_posix benchmark::benchmark)
