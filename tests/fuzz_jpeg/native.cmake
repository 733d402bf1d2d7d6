# The reduced JPEG decoder's fuzz target. With clang (a separate configure, see README.md in
# this folder) it is a libFuzzer binary, fuzz_reduced_jpeg; with g++ the same entry point is
# replayed over the decoder's unit-test fixtures as the unit test fuzz_reduced_jpeg_replay.
set(VANTOR_FUZZ_JPEG_SOURCES
    ${CMAKE_SOURCE_DIR}/tests/fuzz_jpeg/reduced_jpeg_fuzzer.cpp
    ${CMAKE_SOURCE_DIR}/src/pictures/reduced_jpeg.cpp
    ${CMAKE_SOURCE_DIR}/src/pictures/jpeg_entropy.cpp
    ${CMAKE_SOURCE_DIR}/src/pictures/scaled_idct.cpp
    ${CMAKE_SOURCE_DIR}/src/pictures/chroma_upsampling.cpp
    ${CMAKE_SOURCE_DIR}/src/pictures/jpeg_segments.cpp
    ${CMAKE_SOURCE_DIR}/src/pictures/picture_header.cpp
    ${CMAKE_SOURCE_DIR}/src/pictures/heif_boxes.cpp
    ${CMAKE_SOURCE_DIR}/src/pictures/tiff_fields.cpp
    ${CMAKE_SOURCE_DIR}/src/gfx/area_reducer.cpp)

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # The code under test is compiled into the target itself, so all of it is instrumented.
  add_executable(fuzz_reduced_jpeg ${VANTOR_FUZZ_JPEG_SOURCES})
  target_include_directories(fuzz_reduced_jpeg PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(fuzz_reduced_jpeg PRIVATE -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer)
  target_link_options(fuzz_reduced_jpeg PRIVATE -fsanitize=fuzzer,address,undefined)
else()
  add_executable(fuzz_reduced_jpeg_replay ${VANTOR_FUZZ_JPEG_SOURCES}
                 ${CMAKE_SOURCE_DIR}/tests/fuzz_settings/replay_main.cpp)
  target_include_directories(fuzz_reduced_jpeg_replay PRIVATE ${CMAKE_SOURCE_DIR}/src)
  add_test(NAME fuzz_reduced_jpeg_replay COMMAND fuzz_reduced_jpeg_replay
           ${CMAKE_SOURCE_DIR}/tests/unit/pictures/jpeg_fixtures ${CMAKE_SOURCE_DIR}/tests/fuzz_jpeg/corpus)
  set_tests_properties(fuzz_reduced_jpeg_replay PROPERTIES LABELS unit)
endif()
