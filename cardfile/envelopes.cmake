# The envelope window, its default files and profiles, and its printout.
target_sources(cardfile_core PRIVATE envelopeprofile.cpp)
target_sources(cardfile_windows PRIVATE koperta.cpp koperta_f.ui envelopeprintout.cpp)

suite_test(cardfile_envelope_tests WIDGETS
  SOURCES tests/koperta_test.cpp tests/envelopeprintout_test.cpp
  LIBS cardfile_windows)
target_compile_definitions(cardfile_envelope_tests PRIVATE SKELETON_DIR="${PROJECT_SOURCE_DIR}/data/skeleton")
target_link_libraries(cardfile_envelope_tests PRIVATE Qt6::Test)
set_property(TARGET cardfile_envelope_tests PROPERTY AUTOUIC_SEARCH_PATHS ${CMAKE_CURRENT_SOURCE_DIR})
