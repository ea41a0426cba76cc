# The cash voucher window, its records and its printout.
target_sources(cardfile_core PRIVATE kpwords.cpp)
target_sources(cardfile_windows PRIVATE wkp.cpp kp_f.ui kpprintout.cpp)

suite_test(cardfile_voucher_tests WIDGETS
  SOURCES tests/kprecords_test.cpp tests/wkp_test.cpp tests/kpprintout_test.cpp
  LIBS cardfile_windows)
set_property(TARGET cardfile_voucher_tests PROPERTY AUTOUIC_SEARCH_PATHS ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(cardfile_voucher_tests PRIVATE Qt6::Test)
