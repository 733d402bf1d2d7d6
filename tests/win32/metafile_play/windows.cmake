# metafile_play.exe: metafiles played by GDI's own player, the references of the picture suites' test.
add_executable(metafile_play ${CMAKE_SOURCE_DIR}/tests/win32/metafile_play/metafile_play_win32.cpp
                             ${CMAKE_SOURCE_DIR}/tools/png/png_file.cpp)
target_include_directories(metafile_play PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(metafile_play PRIVATE vantor_core gdi32)
