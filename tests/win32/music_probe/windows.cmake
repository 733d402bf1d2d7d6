# A Windows-side probe that checks the platform's MCI MPEG device and sound player by hand, raw or
# through the program's own music layer.
add_executable(music_probe ${CMAKE_CURRENT_LIST_DIR}/music_probe_win32.cpp
               ${CMAKE_SOURCE_DIR}/src/music/mci_device_win32.cpp
               ${CMAKE_SOURCE_DIR}/src/music/sound_player_win32.cpp)
target_include_directories(music_probe PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(music_probe PRIVATE vantor_core winmm)
