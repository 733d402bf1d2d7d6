# The native build: one unit-test executable from every tests/unit/**/*_test.cpp (with the fakes),
# then each native.cmake below tests/, bench/ and tools/ adds its own targets (benchmarks, fuzzers,
# art generators, the end-to-end tests).
# Where the windows build put vantor.scr and its test tools, for the end-to-end tests.
set(VANTOR_WINDOWS_BUILD_DIR "${CMAKE_SOURCE_DIR}/build/windows" CACHE PATH "Binary folder of the windows build")

file(GLOB_RECURSE VANTOR_UNIT_TEST_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/tests/unit/*_test.cpp ${CMAKE_SOURCE_DIR}/tests/fakes/*.cpp)
add_executable(vantor_unit_tests ${VANTOR_UNIT_TEST_SOURCES})
target_include_directories(vantor_unit_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(vantor_unit_tests PRIVATE vantor_posix GTest::gtest GTest::gmock GTest::gtest_main)
# Files made once by a generator beside them (small JPEGs and libjpeg's decodes of them).
target_compile_definitions(vantor_unit_tests PRIVATE
                           VANTOR_JPEG_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/unit/pictures/jpeg_fixtures"
                           VANTOR_COLOUR_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/unit/pictures/colour_fixtures")
# CTest names are the gtest names (no printed parameter values): every parameterised suite names
# its cases, so a name says what it checks and stays the same from run to run.
gtest_discover_tests(vantor_unit_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES LABELS unit)

file(GLOB VANTOR_NATIVE_PARTS CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/tests/*/native.cmake ${CMAKE_SOURCE_DIR}/bench/native.cmake
     ${CMAKE_SOURCE_DIR}/bench/*/native.cmake ${CMAKE_SOURCE_DIR}/tools/*/native.cmake)
foreach(part ${VANTOR_NATIVE_PARTS})
  include(${part})
endforeach()
