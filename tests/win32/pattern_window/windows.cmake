# Windows-side helpers of the show's end-to-end tests. pattern_window.exe: a full-screen window with a
# known pattern, standing in for the desktop (the screen DC reads Wine's bare X root as black);
# run-demo shows its painted desktop picture through it.
add_executable(pattern_window WIN32 ${CMAKE_SOURCE_DIR}/tests/win32/pattern_window/pattern_window_win32.cpp)
target_link_libraries(pattern_window PRIVATE user32 gdi32 shell32)

# picture_check.exe: the show's picture loader on files the end-to-end tests write.
add_executable(picture_check ${CMAKE_SOURCE_DIR}/tests/win32/pattern_window/picture_check_win32.cpp
               ${CMAKE_SOURCE_DIR}/src/pictures/picture_decoder_win32.cpp
               ${CMAKE_SOURCE_DIR}/src/pictures/child_decoder_win32.cpp ${CMAKE_SOURCE_DIR}/tools/png/png_file.cpp)
target_include_directories(picture_check PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(picture_check PRIVATE vantor_core ${VANTOR_WIN32_LIBS})
