# End-to-end tests: each tests/e2e/test_*.py is one CTest test (e2e_<stem>, label e2e) that runs
# the real vantor.scr under Wine. A fixture makes one fresh Wine prefix per run and stops its
# wineserver at the end; e2e tests take turns (RESOURCE_LOCK), unit tests run beside them.
# A test file may ask for a longer time limit with a line "# e2e-timeout: SECONDS".

# Debian's python3 has python3-pil and python3-numpy; a python3 earlier on PATH may not.
find_program(VANTOR_E2E_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT VANTOR_E2E_PYTHON)
  find_program(VANTOR_E2E_PYTHON NAMES python3 REQUIRED)
endif()

set(VANTOR_E2E_DIR ${CMAKE_SOURCE_DIR}/tests/e2e)
set(VANTOR_E2E_WINEPREFIX ${CMAKE_BINARY_DIR}/e2e/wineprefix)
set(VANTOR_E2E_ENVIRONMENT
  "PYTHONPATH=${VANTOR_E2E_DIR}"
  "PYTHONDONTWRITEBYTECODE=1"
  "VANTOR_WINDOWS_BUILD_DIR=${VANTOR_WINDOWS_BUILD_DIR}"
  "VANTOR_E2E_WINEPREFIX=${VANTOR_E2E_WINEPREFIX}"
  "VANTOR_E2E_ARTIFACTS=${CMAKE_BINARY_DIR}/e2e/artifacts"
  "VANTOR_NATIVE_BUILD_DIR=${CMAKE_BINARY_DIR}")

foreach(step create stop)
  add_test(NAME e2e_wine_prefix_${step}
           COMMAND ${VANTOR_E2E_PYTHON} -m vantor_e2e ${step}-prefix ${VANTOR_E2E_WINEPREFIX}
           WORKING_DIRECTORY ${VANTOR_E2E_DIR})
endforeach()
set_tests_properties(e2e_wine_prefix_create PROPERTIES FIXTURES_SETUP vantor_wine_prefix TIMEOUT 300)
set_tests_properties(e2e_wine_prefix_stop PROPERTIES FIXTURES_CLEANUP vantor_wine_prefix TIMEOUT 60)
set_tests_properties(e2e_wine_prefix_create e2e_wine_prefix_stop PROPERTIES
  LABELS e2e RESOURCE_LOCK vantor_e2e ENVIRONMENT "${VANTOR_E2E_ENVIRONMENT}")

file(GLOB VANTOR_E2E_TEST_FILES CONFIGURE_DEPENDS ${VANTOR_E2E_DIR}/test_*.py)
foreach(test_file ${VANTOR_E2E_TEST_FILES})
  get_filename_component(stem ${test_file} NAME_WE)
  get_filename_component(file_name ${test_file} NAME)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${test_file})
  set(timeout 300)
  file(STRINGS ${test_file} timeout_line REGEX "^# e2e-timeout: *[0-9]+" LIMIT_COUNT 1)
  if(timeout_line)
    string(REGEX REPLACE "^# e2e-timeout: *([0-9]+).*" "\\1" timeout "${timeout_line}")
  endif()
  add_test(NAME e2e_${stem} COMMAND ${VANTOR_E2E_PYTHON} -m unittest -v ${file_name}
           WORKING_DIRECTORY ${VANTOR_E2E_DIR})
  set_tests_properties(e2e_${stem} PROPERTIES
    FIXTURES_REQUIRED vantor_wine_prefix LABELS e2e TIMEOUT ${timeout} RESOURCE_LOCK vantor_e2e
    ENVIRONMENT "${VANTOR_E2E_ENVIRONMENT}")
endforeach()
