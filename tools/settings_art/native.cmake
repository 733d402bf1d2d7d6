# settings_art_sheet: writes the settings window's artwork, enlarged, as one PPM picture to look at.
add_executable(settings_art_sheet ${CMAKE_SOURCE_DIR}/tools/settings_art/settings_art_sheet.cpp)
target_link_libraries(settings_art_sheet PRIVATE vantor_core)
