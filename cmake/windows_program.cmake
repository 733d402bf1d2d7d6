# The Windows build: vantor.scr (one file, static runtime) and the Windows-side test tools.
enable_language(RC)
set(VANTOR_WIN32_LIBS user32 gdi32 shcore msimg32 winmm comdlg32 comctl32 shell32 ole32 oleaut32 uuid shlwapi)

add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
# Visual Studio is to build the same sources and nothing here runs it: the MinGW-w64 build at
# least refuses the GNU language extensions that it would not accept.
if(MINGW)
  add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:-pedantic-errors>)
endif()
# One file: the C and C++ runtimes are linked in statically.
if(MINGW)
  add_link_options(-static -static-libgcc -static-libstdc++ -municode)
elseif(MSVC)
  set(CMAKE_MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
endif()

find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(VANTOR_ICON ${CMAKE_BINARY_DIR}/generated/vantor.ico)
add_custom_command(OUTPUT ${VANTOR_ICON}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/art/make_icon.py ${VANTOR_ICON}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/art/make_icon.py
  COMMENT "Drawing the program icon")
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/resources/vantor.rc PROPERTIES
  OBJECT_DEPENDS "${VANTOR_ICON};${CMAKE_SOURCE_DIR}/src/resources/vantor.manifest")

add_executable(vantor WIN32 ${VANTOR_WIN32_SOURCES} ${CMAKE_SOURCE_DIR}/src/resources/vantor.rc)
set_target_properties(vantor PROPERTIES OUTPUT_NAME vantor SUFFIX ".scr")
target_include_directories(vantor PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/src/resources
                           ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(vantor PRIVATE vantor_core ${VANTOR_WIN32_LIBS})

# Windows-side test programs (each folder below tests/win32/) and tools: each may hold a windows.cmake that
# adds its executables (the native build reads native.cmake files the same way).
file(GLOB VANTOR_WINDOWS_PARTS CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/tools/*/windows.cmake ${CMAKE_SOURCE_DIR}/tests/win32/*/windows.cmake)
foreach(part ${VANTOR_WINDOWS_PARTS})
  include(${part})
endforeach()
