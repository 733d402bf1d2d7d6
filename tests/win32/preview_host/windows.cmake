# preview_host.exe: the display settings' part in the preview tests (pane, /p start, destroy).
add_executable(preview_host ${CMAKE_SOURCE_DIR}/tests/win32/preview_host/preview_host_win32.cpp
                            ${CMAKE_SOURCE_DIR}/tools/png/png_file.cpp)
target_include_directories(preview_host PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(preview_host PRIVATE vantor_core user32 gdi32)
