# ardenet_add_test(NAME <exe> SOURCES <files...> LIBS <targets...> [GUI])
# One GoogleTest executable, its cases registered one by one with CTest.
# GUI tests need a display (make test runs CTest under Xvfb); they carry the label "gui".
# In the sanitizer build every test runs with leak detection on, the GUI ones too: Mesa's software
# renderer keeps its allocations to the end and unloads itself first, so a library is preloaded that
# keeps it loaded (tools/keep_libraries_loaded.cpp) for tools/lsan-mesa.supp to suppress its leaks
# by name; a leak of Ardenet's own, in a test or in a program a test starts, still fails.
include(GoogleTest)

# The variables go through env as each test's executor (GoogleTest's module runs the listing and
# every case through it): a test's ENVIRONMENT property would lose all but the first to the list
# splitting. Mesa's shader cache is off: its writer thread, still ending as a program ends, can
# crash LeakSanitizer's check of the threads (about one run of the GUI tests in two).
if(ARDENET_SANITIZE)
  set(ARDENET_TEST_EXECUTOR env
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tools/lsan-mesa.supp:print_suppressions=0"
    "LD_PRELOAD=${CMAKE_BINARY_DIR}/libardenet_keep_libraries_loaded.so"
    "MESA_SHADER_CACHE_DISABLE=true")
endif()

function(ardenet_add_test)
  cmake_parse_arguments(T "GUI" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE ARDENET_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(ARDENET_SANITIZE)
    add_dependencies(${T_NAME} ardenet_keep_libraries_loaded)
    set_target_properties(${T_NAME} PROPERTIES CROSSCOMPILING_EMULATOR "${ARDENET_TEST_EXECUTOR}")
  endif()
  if(T_GUI)
    gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS gui)
  else()
    gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST)
  endif()
endfunction()
