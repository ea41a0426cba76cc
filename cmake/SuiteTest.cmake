# suite_test(NAME [WIDGETS] SOURCES... LIBS ...): one GoogleTest binary, its cases registered
# with CTest. WIDGETS gives it a main that creates the QApplication; every test runs offscreen.
function(suite_test name)
  cmake_parse_arguments(ST "WIDGETS" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ST_SOURCES})
  if(ST_WIDGETS)
    target_link_libraries(${name} PRIVATE ${ST_LIBS} ui_test_main GTest::gtest)
  else()
    target_link_libraries(${name} PRIVATE ${ST_LIBS} GTest::gtest GTest::gtest_main)
  endif()
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST)
endfunction()
