# effect_match: a native tool for the discs e2e test; finds which parameter and square of an
# effect give a disc seen on a screenshot, applying the library natively through the effect table.
add_executable(effect_match ${CMAKE_SOURCE_DIR}/tools/effect_match/effect_match.cpp)
target_link_libraries(effect_match PRIVATE vantor_core)
