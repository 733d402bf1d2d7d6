# contact_sheet: a native tool that draws every effect on a photo-like test picture into a PNG.
add_executable(contact_sheet
  ${CMAKE_SOURCE_DIR}/tools/contact_sheet/contact_sheet.cpp
  ${CMAKE_SOURCE_DIR}/tools/png/png_file.cpp
  ${CMAKE_SOURCE_DIR}/tools/contact_sheet/test_picture.cpp)
target_include_directories(contact_sheet PRIVATE ${CMAKE_SOURCE_DIR}/tools/contact_sheet ${CMAKE_SOURCE_DIR}/tools)
# vantor_core for the effect table, which calls the library.
target_link_libraries(contact_sheet PRIVATE vantor_core)
