# bench_pictures: area-averaging a 24-megapixel picture down to the size a 3840 x 2160 screen
# shows it fitted, against a plain copy of the source in the same run; and converting a 4K
# screen of Display P3 pixels to sRGB, against a copy of them.
find_package(benchmark REQUIRED)
add_executable(bench_pictures ${CMAKE_SOURCE_DIR}/bench/pictures/reduce_bench.cpp
               ${CMAKE_SOURCE_DIR}/bench/pictures/colour_bench.cpp)
target_link_libraries(bench_pictures PRIVATE vantor_core benchmark::benchmark)
