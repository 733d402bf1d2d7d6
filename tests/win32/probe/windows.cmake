# probe.exe: the end-to-end tests' eyes inside Wine (lists windows as JSON, holds a window
# open, plays a sound).
add_executable(probe
  ${CMAKE_SOURCE_DIR}/tests/win32/probe/probe_win32.cpp
  ${CMAKE_SOURCE_DIR}/tests/win32/probe/window_list_win32.cpp
  ${CMAKE_SOURCE_DIR}/tests/win32/probe/hold_window_win32.cpp)
target_include_directories(probe PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(probe PRIVATE user32 gdi32 winmm)
