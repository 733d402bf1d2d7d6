# A Windows-side probe that checks the platform's MCI MPEG device and sound player by hand.
add_executable(music_probe ${CMAKE_CURRENT_LIST_DIR}/music_probe_win32.cpp)
target_link_libraries(music_probe PRIVATE winmm)
