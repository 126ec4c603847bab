# `cmake --install build --prefix P` lays Parlavox out as the file system hierarchy expects:
#   P/bin/parlavox, P/bin/parlavox-dict
#   P/share/parlavox/        the dictionaries, the manual and the pictures (read only; the program
#                            finds them at <its folder>/../share/parlavox)
#   P/share/applications/, P/share/metainfo/, P/share/icons/hicolor/, P/share/man/man1/
#   P/share/doc/parlavox/    copyright and change log
include(GNUInstallDirs)
set(PARLAVOX_MAINTAINER "Parlavox developers <maintainers@parlavox.org>" CACHE STRING
  "Who answers for the package: its change log and its Maintainer field")
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS parlavox parlavox-dict RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Only what the build made for the program to read: a personal dictionary that a run from the
# build tree left there belongs to that developer, not to the package.
install(DIRECTORY ${PARLAVOX_RESOURCES_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/parlavox
  FILES_MATCHING
    PATTERN "Orthex * dict"
    PATTERN "*.jpg"
    PATTERN "*.pdf"
    PATTERN "Orthex user dict" EXCLUDE)

install(FILES ${PARLAVOX_DESKTOP_DIR}/${PARLAVOX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PARLAVOX_DESKTOP_DIR}/${PARLAVOX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${PARLAVOX_DESKTOP_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${PARLAVOX_MAN_DIR}/parlavox.1.gz ${PARLAVOX_MAN_DIR}/parlavox-dict.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The change log Debian asks of every package, dated by the release.
execute_process(COMMAND date -u -R -d "${PARLAVOX_RELEASE_DATE} 12:00"
  OUTPUT_VARIABLE PARLAVOX_RELEASE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${CMAKE_BINARY_DIR}/doc/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog.gz
  COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/doc/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog
  VERBATIM)
add_custom_target(parlavox_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog.gz)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/parlavox)

# The validators of the freedesktop files, as tests, where they are installed.
if(BUILD_TESTING)
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
  find_program(APPSTREAMCLI appstreamcli)
  if(DESKTOP_FILE_VALIDATE)
    add_test(NAME desktop_entry_validates
      COMMAND ${DESKTOP_FILE_VALIDATE} ${PARLAVOX_DESKTOP_DIR}/${PARLAVOX_APP_ID}.desktop)
    # desktop-file-validate exits 0 on hints; a hint is still a fault here.
    set_tests_properties(desktop_entry_validates PROPERTIES FAIL_REGULAR_EXPRESSION "error|warning|hint")
  endif()
  if(APPSTREAMCLI)
    add_test(NAME metainfo_validates
      COMMAND ${APPSTREAMCLI} validate --no-net --pedantic ${PARLAVOX_DESKTOP_DIR}/${PARLAVOX_APP_ID}.metainfo.xml)
    # Infos and pedantic remarks pass appstreamcli's own status; here they fail too.
    set_tests_properties(metainfo_validates PROPERTIES FAIL_REGULAR_EXPRESSION "(^|\n)[EWIP]: ")
  endif()
endif()
