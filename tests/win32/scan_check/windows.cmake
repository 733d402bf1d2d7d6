# scan_check.exe: runs the picture walk on the Windows file system and prints what it found.
add_executable(scan_check
  ${CMAKE_SOURCE_DIR}/tests/win32/scan_check/scan_check_win32.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/file_system_win32.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/message_pump_win32.cpp)
target_include_directories(scan_check PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(scan_check PRIVATE vantor_core ${VANTOR_WIN32_LIBS})
