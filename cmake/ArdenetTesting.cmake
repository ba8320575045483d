# ardenet_add_test(NAME <exe> SOURCES <files...> LIBS <targets...> [GUI])
# One GoogleTest executable, its cases registered one by one with CTest.
# GUI tests need a display (make test runs CTest under Xvfb); they carry the label "gui", and
# LeakSanitizer is off for them because Mesa and freeglut keep their allocations to exit.
include(GoogleTest)

function(ardenet_add_test)
  cmake_parse_arguments(T "GUI" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE ARDENET_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(T_GUI)
    gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST
      PROPERTIES LABELS gui ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  else()
    gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST)
  endif()
endfunction()
