# ecrans_program(NAME SOURCES file... [LINKS target...]): a program's library NAME_lib over the
# screen library, its executable NAME (main.cpp on the window platform, installed), and its test
# executable NAME_tests from tests/*_test.cpp (when BUILD_TESTING), which may read the build's drive C.
function(ecrans_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINKS")
  add_library(${name}_lib STATIC ${arg_SOURCES})
  target_include_directories(${name}_lib PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name}_lib PUBLIC screen ${arg_LINKS})

  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${name}_lib screen_window)
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  if(BUILD_TESTING)
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*_test.cpp)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${name}_lib ecrans_test_support GTest::gtest_main)
    target_compile_definitions(${name}_tests PRIVATE ECRANS_BUILD_DRIVE_C="${ECRANS_BUILD_DRIVE_C}")
    gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
  endif()
endfunction()
