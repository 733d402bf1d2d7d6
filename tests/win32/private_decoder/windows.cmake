# private_decoder.dll: a test-only imaging decoder for ".webp" files of a private format (a PNG
# in a RIFF "WEBP" container), which the end-to-end tests register in their Wine prefix with
# regsvr32.
add_library(private_decoder SHARED
  ${CMAKE_SOURCE_DIR}/tests/win32/private_decoder/private_decoder_win32.cpp
  ${CMAKE_SOURCE_DIR}/tests/win32/private_decoder/private_decoder.def)
set_target_properties(private_decoder PROPERTIES PREFIX "")
target_include_directories(private_decoder PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(private_decoder PRIVATE ${VANTOR_WIN32_LIBS} windowscodecs)
