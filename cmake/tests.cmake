# ll_add_tests(NAME LABELS l1 [l2...] SOURCES s1 [s2...] [LIBS ...])
# One GoogleTest executable; every test in it is registered with CTest under the labels.
find_package(GTest REQUIRED)
include(GoogleTest)
function(ll_add_tests name)
  cmake_parse_arguments(T "" "" "LABELS;SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ll_engine ll_warnings GTest::gtest GTest::gtest_main ${T_LIBS})
  target_compile_definitions(${name} PRIVATE LL_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  # gtest_discover_tests takes one label; further ones go on the folder's tests as a whole (it
  # would split a list into stray properties).
  # No test runs for ever: a hang (a program a test starts, say) fails after 5 minutes.
  list(POP_FRONT T_LABELS first)
  gtest_discover_tests(${name} PROPERTIES LABELS ${first} TIMEOUT 300 DISCOVERY_TIMEOUT 60)
  if(T_LABELS)
    set_property(DIRECTORY APPEND PROPERTY LABELS ${T_LABELS})
  endif()
endfunction()

# The test program plays with the voice pack the build made (LL_VOICE_DIR in the test's code),
# where the build makes one.
function(ll_test_voice name)
  if(TARGET ll_voice)
    target_compile_definitions(${name} PRIVATE LL_VOICE_DIR="${LL_VOICE_DIR}")
    add_dependencies(${name} ll_voice)
  endif()
endfunction()
