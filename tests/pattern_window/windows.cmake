# pattern_window.exe: a full-screen window with a known pattern, standing in for the desktop in
# the show's end-to-end tests (the screen DC reads Wine's bare X root as black).
add_executable(pattern_window WIN32 ${CMAKE_SOURCE_DIR}/tests/pattern_window/pattern_window_win32.cpp)
target_link_libraries(pattern_window PRIVATE user32 gdi32)
