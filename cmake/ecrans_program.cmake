# ecrans_program(NAME [CLOCK] TITLE text SUMMARY text PICTURE START UNTIL SOURCES file... [DATA file...]
#                [LINKS target...]): declares one program of ECRANS_PROGRAMS and builds it (in the web
#                build, its page; in the Windows build, its .exe and .scr).
#   CLOCK    it shows the time of day (a page's text alternative then names the time too)
#   TITLE    the caption of its picture on the index page of the web pages (French, as the programs)
#   SUMMARY  what it shows, in a few English words, for the package's description
#   PICTURE  the simulated times (HH:MM:SS.CC) from and until which snapshot draws its picture, for its
#            icons and the index page
#   SOURCES  its code but main.cpp and web_main.cpp, as the library NAME_lib over the screen library
#   DATA     the files it reads from drive C, which the build makes there, the package installs and a
#            page fetches
#   LINKS    other libraries NAME_lib needs
# The program's body is `run_NAME`, declared in NAME.h. The executable NAME is main.cpp on the window
# platform (installed); NAME_tests are tests/*_test.cpp (when BUILD_TESTING), which may read the
# build's drive C. The custom target NAME_data stands for its data files: the folder adds what makes
# them, and everything that runs the program depends on it.
# ecrans_declare_program(NAME ...): the declaration alone, with the arguments of ecrans_program.
function(ecrans_declare_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "CLOCK" "TITLE;SUMMARY" "PICTURE;SOURCES;DATA;LINKS")
  list(LENGTH arg_PICTURE picture_times)
  if(NOT arg_TITLE OR NOT arg_SUMMARY OR NOT picture_times EQUAL 2 OR NOT arg_SOURCES)
    message(FATAL_ERROR "ecrans_program(${name}) needs TITLE, SUMMARY, PICTURE START UNTIL and SOURCES")
  endif()
  if(NOT name IN_LIST ECRANS_PROGRAMS)
    message(FATAL_ERROR "${name} is not in ECRANS_PROGRAMS")
  endif()
  foreach(field CLOCK TITLE SUMMARY PICTURE DATA)
    set_property(GLOBAL PROPERTY ECRANS_${field}_${name} "${arg_${field}}")
  endforeach()
  list(TRANSFORM arg_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  set_property(GLOBAL PROPERTY ECRANS_SOURCES_${name} "${arg_SOURCES}")
  set_property(GLOBAL PROPERTY ECRANS_LINKS_${name} "${arg_LINKS}")
  set_property(GLOBAL PROPERTY ECRANS_DIR_${name} "${CMAKE_CURRENT_SOURCE_DIR}")
endfunction()

# ecrans_program_field(VARIABLE NAME FIELD): VARIABLE in the caller's scope set to what program NAME
# declared as FIELD (CLOCK, TITLE, SUMMARY, PICTURE, DATA, SOURCES, LINKS or DIR).
function(ecrans_program_field variable name field)
  get_property(value GLOBAL PROPERTY ECRANS_${field}_${name})
  set(${variable} "${value}" PARENT_SCOPE)
endfunction()

function(ecrans_program name)
  ecrans_declare_program(${name} ${ARGN})
  if(EMSCRIPTEN)
    # The web build makes the program's page instead (web/CMakeLists.txt).
    ecrans_web_page(${name})
    return()
  endif()
  if(WIN32)
    # The Windows build makes its .exe and .scr instead (windows/CMakeLists.txt).
    ecrans_windows_program(${name})
    return()
  endif()
  ecrans_program_field(sources ${name} SOURCES)
  ecrans_program_field(links ${name} LINKS)
  add_library(${name}_lib STATIC ${sources})
  target_include_directories(${name}_lib PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name}_lib PUBLIC screen ${links})
  add_custom_target(${name}_data ALL)

  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${name}_lib ecrans_window_program)
  add_dependencies(${name} ${name}_data)
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  if(BUILD_TESTING)
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*_test.cpp)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${name}_lib ecrans_test_support GTest::gtest_main)
    target_compile_definitions(${name}_tests PRIVATE ECRANS_BUILD_DRIVE_C="${ECRANS_BUILD_DRIVE_C}")
    add_dependencies(${name}_tests ${name}_data)
    gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
  endif()
endfunction()
