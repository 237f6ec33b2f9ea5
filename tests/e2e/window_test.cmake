# add_window_test(NAME PROGRAM_TARGET [run_in_xvfb.sh options...]) registers a ctest test that runs the
# program's real binary in a window on a private Xvfb server (see run_in_xvfb.sh for the options:
# --pixel X,Y=R,G,B, --key KEYSYM, --type TEXT, --pause S, --expect-line TEXT, --status N, --env N=V).
# add_no_display_test(NAME PROGRAM_TARGET) checks the one-line report and status 255 without a display.
# add_weston_test(NAME PROGRAM_TARGET [run_in_weston.sh options...]) runs the program full screen under
# a Wayland compositor and compares its picture with snapshot's.
# add_refused_setting_test(NAME PROGRAM_TARGET STATUS TEXT SETTING...) checks that settings (NAME=VALUE)
# or arguments are refused with exit status STATUS and one line starting with TEXT.
# add_saver_test(NAME PROGRAM_TARGET [run_as_saver.sh options...]) runs the program in a window it is
# given, as a screen saver runs it.
set(ECRANS_E2E_DIR ${CMAKE_CURRENT_LIST_DIR})

function(add_window_test name program)
  add_test(NAME ${name} COMMAND ${ECRANS_E2E_DIR}/run_in_xvfb.sh $<TARGET_FILE:${program}> ${ARGN})
  set_tests_properties(${name} PROPERTIES TIMEOUT 60 LABELS e2e)
endfunction()

function(add_no_display_test name program)
  add_test(NAME ${name} COMMAND ${ECRANS_E2E_DIR}/no_display.sh $<TARGET_FILE:${program}>)
  set_tests_properties(${name} PROPERTIES TIMEOUT 30 LABELS e2e)
endfunction()

function(add_weston_test name program)
  add_test(NAME ${name} COMMAND ${ECRANS_E2E_DIR}/run_in_weston.sh $<TARGET_FILE:${program}> $<TARGET_FILE:snapshot>
                                ${ARGN})
  set_tests_properties(${name} PROPERTIES TIMEOUT 60 LABELS e2e)
endfunction()

function(add_refused_setting_test name program status text)
  add_test(NAME ${name} COMMAND ${ECRANS_E2E_DIR}/refuses_setting.sh $<TARGET_FILE:${program}> ${status} ${text}
                                ${ARGN})
  set_tests_properties(${name} PROPERTIES TIMEOUT 30 LABELS e2e)
endfunction()

function(add_saver_test name program)
  add_test(NAME ${name} COMMAND ${ECRANS_E2E_DIR}/run_as_saver.sh $<TARGET_FILE:${program}> ${ARGN})
  set_tests_properties(${name} PROPERTIES TIMEOUT 60 LABELS e2e)
endfunction()
