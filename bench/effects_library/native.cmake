# bench_effects_library: each effect on a 170 x 170 disc against the nearest OpenCV formulation
# of the same operation, single-threaded; OpenCV is a benchmark-only dependency.
find_package(benchmark REQUIRED)
find_package(OpenCV REQUIRED COMPONENTS core imgproc)
add_executable(bench_effects_library
  ${CMAKE_SOURCE_DIR}/bench/effects_library/effects_library_bench.cpp
  ${CMAKE_SOURCE_DIR}/bench/effects_library/opencv_formulations.cpp
  ${CMAKE_SOURCE_DIR}/tools/contact_sheet/test_picture.cpp)
target_include_directories(bench_effects_library PRIVATE ${CMAKE_SOURCE_DIR}/tools/contact_sheet ${OpenCV_INCLUDE_DIRS})
# vantor_core for the effect table, which calls the library.
target_link_libraries(bench_effects_library PRIVATE vantor_core benchmark::benchmark ${OpenCV_LIBS})
