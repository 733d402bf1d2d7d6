# decoder_list.exe: the imaging decoders' declared endings, as the program sees them, and a decode
# of one file through the decoder the imaging component picks.
add_executable(decoder_list
  ${CMAKE_SOURCE_DIR}/tests/win32/decoder_list/decoder_list_win32.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/imaging_decoders_win32.cpp)
target_include_directories(decoder_list PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(decoder_list PRIVATE ${VANTOR_WIN32_LIBS})
