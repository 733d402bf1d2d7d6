# The settings reader's fuzz target. With clang (a separate configure, see README.md in this
# folder) it is a libFuzzer binary, fuzz_settings_reader; with g++ the same entry point is
# replayed over the seed corpus as the unit test fuzz_settings_replay.
file(GLOB VANTOR_FUZZ_SETTINGS_CODE CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/src/settings/*.cpp ${CMAKE_SOURCE_DIR}/src/catalogue/*.cpp)
list(FILTER VANTOR_FUZZ_SETTINGS_CODE EXCLUDE REGEX "_(win32|posix)\\.cpp$")
set(VANTOR_FUZZ_SETTINGS_SOURCES
    ${CMAKE_SOURCE_DIR}/tests/fuzz_settings/settings_reader_fuzzer.cpp
    ${CMAKE_SOURCE_DIR}/tests/fakes/fake_file_system.cpp
    ${CMAKE_SOURCE_DIR}/src/platform/shift_jis_codec_posix.cpp
    ${CMAKE_SOURCE_DIR}/src/platform/program_random.cpp
    ${CMAKE_SOURCE_DIR}/src/platform/path_text.cpp
    ${CMAKE_SOURCE_DIR}/src/units/rounding.cpp
    ${VANTOR_FUZZ_SETTINGS_CODE})

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # The code under test is compiled into the target itself, so all of it is instrumented.
  add_executable(fuzz_settings_reader ${VANTOR_FUZZ_SETTINGS_SOURCES})
  target_include_directories(fuzz_settings_reader PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(fuzz_settings_reader PRIVATE -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer)
  target_link_options(fuzz_settings_reader PRIVATE -fsanitize=fuzzer,address,undefined)
else()
  add_executable(fuzz_settings_replay ${VANTOR_FUZZ_SETTINGS_SOURCES}
                 ${CMAKE_SOURCE_DIR}/tests/fuzz_settings/replay_main.cpp)
  target_include_directories(fuzz_settings_replay PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  add_test(NAME fuzz_settings_replay COMMAND fuzz_settings_replay ${CMAKE_SOURCE_DIR}/tests/fuzz_settings/corpus)
  set_tests_properties(fuzz_settings_replay PROPERTIES LABELS unit)
endif()
