# profile_check.exe: holds our settings reader and writer against the system's profile functions.
add_executable(profile_check
  ${CMAKE_SOURCE_DIR}/tests/win32/profile_check/profile_check_win32.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/file_system_win32.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/shift_jis_codec_win32.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/message_pump_win32.cpp)
target_include_directories(profile_check PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(profile_check PRIVATE vantor_core ${VANTOR_WIN32_LIBS})
