# Printing journeys: each starts its own print server with a PDF queue (private_cups.py).
if(TARGET cardfile)
  add_e2e_test(NAME cardfile_print SCRIPT journeys/cardfile_print.py DEPENDS cardfile
               SEED ${PROJECT_SOURCE_DIR}/data/skeleton TIMEOUT 120)
endif()
