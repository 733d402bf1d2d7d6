# button_sheet.exe: the Command button's six looks at three sizes, as one PNG.
add_executable(button_sheet ${CMAKE_SOURCE_DIR}/tests/win32/button_sheet/button_sheet_win32.cpp
                            ${CMAKE_SOURCE_DIR}/src/controls/command_button_win32.cpp
                            ${CMAKE_SOURCE_DIR}/tools/png/png_file.cpp)
target_include_directories(button_sheet PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(button_sheet PRIVATE vantor_core user32 gdi32)
