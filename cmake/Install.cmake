# What `cmake --install` puts below the prefix:
#   bin/quorlin                      the launcher a user starts (prepares the data folder)
#   libexec/quorlin/                 the four programs side by side, so they find each other
#   share/quorlin/skeleton/          the data folder a new user starts from
#   share/applications/, share/icons/hicolor/scalable/apps/   menu entries and their icons
# The programs stay off PATH: each works in the current directory, and started from an
# arbitrary folder it would write its files there.
include(GNUInstallDirs)

set(QUORLIN_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/quorlin)
set(QUORLIN_SKELETON_DIR ${CMAKE_INSTALL_DATADIR}/quorlin/skeleton)

foreach(program cardfile terminy newsboard uwaga)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${QUORLIN_PROGRAM_DIR})
  endif()
endforeach()

install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/skeleton/ DESTINATION ${QUORLIN_SKELETON_DIR}
        PATTERN .gitkeep EXCLUDE)

# One launcher source, two copies. The build tree's (scripts/run starts it) uses the
# programs in build/bin and the skeleton of the sources.
set(LAUNCHER_PROGRAMS ${CMAKE_BINARY_DIR}/bin)
set(LAUNCHER_SKELETON ${PROJECT_SOURCE_DIR}/data/skeleton)
configure_file(${PROJECT_SOURCE_DIR}/scripts/quorlin.in ${CMAKE_BINARY_DIR}/quorlin @ONLY)

# The installed one finds both relative to itself, so the prefix can move (DESTDIR, --prefix).
file(RELATIVE_PATH programs_from_bin ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBEXECDIR}/quorlin)
file(RELATIVE_PATH skeleton_from_bin ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/quorlin/skeleton)
set(LAUNCHER_PROGRAMS "\$here/${programs_from_bin}")
set(LAUNCHER_SKELETON "\$here/${skeleton_from_bin}")
configure_file(${PROJECT_SOURCE_DIR}/scripts/quorlin.in ${CMAKE_BINARY_DIR}/install/quorlin
               @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/install/quorlin DESTINATION ${CMAKE_INSTALL_BINDIR})

# Icons under the names the menu entries give; the pictures are data/icons/<program>.svg.
foreach(program cardfile terminy)
  install(FILES ${PROJECT_SOURCE_DIR}/data/icons/${program}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          RENAME quorlin-${program}.svg)
endforeach()

# The menu entries name the launcher by its full path, known only when installing, since
# `cmake --install --prefix` may choose another prefix than the configured one.
install(CODE "set(quorlin_entries \"${PROJECT_SOURCE_DIR}/data/applications\")
set(quorlin_stage \"${CMAKE_BINARY_DIR}/install\")
set(quorlin_bindir \"${CMAKE_INSTALL_BINDIR}\")
set(quorlin_appdir \"${CMAKE_INSTALL_DATADIR}/applications\")")
install(CODE [[
  set(LAUNCHER "${CMAKE_INSTALL_PREFIX}/${quorlin_bindir}/quorlin")
  if(IS_ABSOLUTE "${quorlin_bindir}")
    set(LAUNCHER "${quorlin_bindir}/quorlin")
  endif()
  if(LAUNCHER MATCHES "[\"`$\\]")
    message(FATAL_ERROR "a menu entry cannot name the launcher at ${LAUNCHER}")
  elseif(LAUNCHER MATCHES "[ \t'<>~|&;*?#()]")
    set(LAUNCHER "\"${LAUNCHER}\"")
  endif()
  foreach(entry quorlin-cardfile quorlin-terminy)
    configure_file(${quorlin_entries}/${entry}.desktop.in ${quorlin_stage}/${entry}.desktop
                   @ONLY)
    file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${quorlin_appdir}" TYPE FILE
         FILES ${quorlin_stage}/${entry}.desktop)
  endforeach()
]])

if(TARGET cardfile AND TARGET terminy AND TARGET newsboard AND TARGET uwaga)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/install ${CMAKE_BINARY_DIR}/tests/install)
endif()
