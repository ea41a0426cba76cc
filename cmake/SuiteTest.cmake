# suite_test(NAME SOURCES... LIBS ...): one GoogleTest binary, its cases registered with CTest.
# Widget tests run on the offscreen platform.
function(suite_test name)
  cmake_parse_arguments(ST "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ST_SOURCES})
  target_link_libraries(${name} PRIVATE ${ST_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
