# Little CMS, which converts pictures' embedded colour profiles to sRGB: Debian's liblcms2-dev in
# the native build; in the Windows build the static library scripts/build-lcms2-mingw cross-builds
# (vantor.scr stays one file).
if(MINGW)
  set(VANTOR_LCMS2_PREFIX "${CMAKE_SOURCE_DIR}/build/lcms2-mingw/prefix" CACHE PATH
      "Where scripts/build-lcms2-mingw installed the MinGW-w64 build of lcms2")
  find_path(VANTOR_LCMS2_INCLUDE lcms2.h PATHS ${VANTOR_LCMS2_PREFIX}/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  find_library(VANTOR_LCMS2_LIBRARY NAMES liblcms2.a PATHS ${VANTOR_LCMS2_PREFIX}/lib NO_DEFAULT_PATH
               NO_CMAKE_FIND_ROOT_PATH)
else()
  find_path(VANTOR_LCMS2_INCLUDE lcms2.h)
  find_library(VANTOR_LCMS2_LIBRARY NAMES lcms2)
endif()
if(NOT VANTOR_LCMS2_INCLUDE OR NOT VANTOR_LCMS2_LIBRARY)
  message(FATAL_ERROR "lcms2 not found: run scripts/install-deps tests (native) or scripts/build-lcms2-mingw (Windows)")
endif()
add_library(vantor_lcms2 INTERFACE)
target_include_directories(vantor_lcms2 SYSTEM INTERFACE ${VANTOR_LCMS2_INCLUDE})
target_link_libraries(vantor_lcms2 INTERFACE ${VANTOR_LCMS2_LIBRARY})
# C++17 has no `register`; the header leaves it out on request.
target_compile_definitions(vantor_lcms2 INTERFACE CMS_NO_REGISTER_KEYWORD=1)
