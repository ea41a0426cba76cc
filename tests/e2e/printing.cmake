# Printing journeys: each starts its own print server with a PDF queue (private_cups.py).
if(TARGET cardfile)
  add_e2e_test(NAME cardfile_print SCRIPT journeys/cardfile_print.py DEPENDS cardfile
               SEED ${PROJECT_SOURCE_DIR}/data/skeleton TIMEOUT 120)
  add_e2e_test(NAME cardfile_print_envelope SCRIPT journeys/cardfile_print_envelope.py
               DEPENDS cardfile SEED ${PROJECT_SOURCE_DIR}/data/skeleton TIMEOUT 120)
  add_e2e_test(NAME cardfile_print_voucher SCRIPT journeys/cardfile_print_voucher.py
               DEPENDS cardfile SEED ${PROJECT_SOURCE_DIR}/data/skeleton TIMEOUT 120)
  add_e2e_test(NAME cardfile_print_voucher_fonts SCRIPT journeys/cardfile_print_voucher_fonts.py
               DEPENDS cardfile SEED ${PROJECT_SOURCE_DIR}/data/skeleton TIMEOUT 120)
endif()
if(TARGET terminy)
  add_e2e_test(NAME terminy_print_day SCRIPT journeys/terminy_print_day.py DEPENDS terminy
               SEED ${PROJECT_SOURCE_DIR}/data/skeleton TIMEOUT 120)
endif()
if(TARGET cardfile)
  add_e2e_test(NAME cardfile_print_dialog_texts SCRIPT journeys/cardfile_print_dialog_texts.py
               DEPENDS cardfile SEED ${PROJECT_SOURCE_DIR}/data/skeleton TIMEOUT 120)
endif()
