# The Wayland window backend: its sources and the client code of the protocols it speaks, generated
# by wayland-scanner at build time from wayland-protocols' descriptions (layer-shell's kept here).
# Adds them to TARGET, with libwayland-client and libxkbcommon.
enable_language(C)
function(add_wayland_backend target)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)
  pkg_check_modules(XKBCOMMON REQUIRED IMPORTED_TARGET xkbcommon)
  pkg_check_modules(WAYLAND_PROTOCOLS REQUIRED wayland-protocols)
  pkg_get_variable(WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
  find_program(WAYLAND_SCANNER wayland-scanner REQUIRED)
  set(here ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/wayland_protocols)
  file(MAKE_DIRECTORY ${generated})
  set(protocols ${WAYLAND_PROTOCOLS_DIR}/stable/xdg-shell/xdg-shell.xml
      ${WAYLAND_PROTOCOLS_DIR}/unstable/xdg-decoration/xdg-decoration-unstable-v1.xml
      ${WAYLAND_PROTOCOLS_DIR}/unstable/xdg-output/xdg-output-unstable-v1.xml
      ${here}/protocols/wlr-layer-shell-unstable-v1.xml)
  set(protocol_sources)
  foreach(xml ${protocols})
    get_filename_component(name ${xml} NAME_WE)
    add_custom_command(
      OUTPUT ${generated}/${name}-client.h ${generated}/${name}.c
      COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${generated}/${name}-client.h
      COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${generated}/${name}.c
      DEPENDS ${xml}
      COMMENT "Generating the Wayland client code of ${name}")
    list(APPEND protocol_sources ${generated}/${name}.c ${generated}/${name}-client.h)
  endforeach()
  target_sources(${target} PRIVATE ${protocol_sources}
                 ${here}/connection.cpp ${here}/outputs.cpp ${here}/shm_buffers.cpp ${here}/surface_view.cpp
                 ${here}/seat.cpp ${here}/xkb_keys.cpp ${here}/wayland_platform.cpp ${here}/toplevel_window.cpp
                 ${here}/saver_surfaces.cpp ${here}/toplevel.cpp)
  target_include_directories(${target} PRIVATE ${generated})
  target_link_libraries(${target} PRIVATE PkgConfig::WAYLAND_CLIENT PkgConfig::XKBCOMMON)
endfunction()
