# picture_dump: the built-in pictures (preview picture, the six button skins) as PNG files.
add_executable(picture_dump ${CMAKE_SOURCE_DIR}/tools/picture_dump/picture_dump.cpp
                            ${CMAKE_SOURCE_DIR}/tools/png/png_file.cpp)
target_include_directories(picture_dump PRIVATE ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(picture_dump PRIVATE vantor_core)
