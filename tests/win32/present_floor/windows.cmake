# present_floor.exe: the least a show of three moving discs costs in the window system (60 wakes a
# second, three squares presented a tick, nothing drawn); the show's CPU benchmark runs it.
add_executable(present_floor WIN32 ${CMAKE_SOURCE_DIR}/tests/win32/present_floor/present_floor_win32.cpp)
target_link_libraries(present_floor PRIVATE user32 gdi32 shell32)
