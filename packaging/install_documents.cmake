# Install-time part of packaging/CMakeLists.txt: writes the manual pages, naming the data directory
# under the prefix being installed to, and the changelog, each gzipped as Debian wants them.
set(ECRANS_DATA_DIR "${CMAKE_INSTALL_PREFIX}/${ECRANS_DATA_SUBDIR}")

# Makes the directory PATH (relative to the prefix) and those above it that are missing, each
# rwxr-xr-x whatever the umask, as install() makes its own.
function(make_directory_tree path)
  set(at "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  string(REPLACE "/" ";" parts "${path}")
  foreach(part IN LISTS parts)
    set(at "${at}/${part}")
    if(NOT IS_DIRECTORY "${at}")
      file(MAKE_DIRECTORY "${at}")
      file(CHMOD "${at}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                     WORLD_READ WORLD_EXECUTE)
    endif()
  endforeach()
endfunction()

# Configures TEMPLATE to DESTINATION (relative to the prefix) with gzip -9n and lists it as installed.
function(install_gzipped template destination)
  set(installed "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${destination}")
  get_filename_component(directory "${destination}" DIRECTORY)
  make_directory_tree("${directory}")
  message(STATUS "Installing: ${installed}.gz")
  configure_file("${ECRANS_DOCUMENT_SOURCES}/${template}" "${installed}" @ONLY)
  execute_process(COMMAND gzip -9nf "${installed}" COMMAND_ERROR_IS_FATAL ANY)
  file(CHMOD "${installed}.gz" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  set(CMAKE_INSTALL_MANIFEST_FILES ${CMAKE_INSTALL_MANIFEST_FILES} "${installed}.gz" PARENT_SCOPE)
endfunction()

foreach(program ${ECRANS_PROGRAMS})
  install_gzipped(${program}.1.in "${ECRANS_MANDIR}/man1/${program}.1")
endforeach()
install_gzipped(ecrans-snapshot.1.in "${ECRANS_MANDIR}/man1/ecrans-snapshot.1")
install_gzipped(ecrans-xscreensaver-setup.1.in "${ECRANS_MANDIR}/man1/ecrans-xscreensaver-setup.1")
install_gzipped(changelog.in "${ECRANS_DOCDIR}/changelog")
