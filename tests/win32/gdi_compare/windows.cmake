# gdi_compare.exe: runs GDI and our raster operations on the same random input and compares them.
add_executable(gdi_compare ${CMAKE_SOURCE_DIR}/tests/win32/gdi_compare/gdi_compare_win32.cpp)
target_include_directories(gdi_compare PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(gdi_compare PRIVATE vantor_core gdi32)
set_target_properties(gdi_compare PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
