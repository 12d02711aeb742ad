# tavik_headless(TEST...): the tests run with no X server to reach. DISPLAY (and XAUTHORITY)
# are taken out of their environment, whatever the run has, so that the library finds no
# display and makes its contexts through EGL; they get the label headless.
function(tavik_headless)
  foreach(test ${ARGN})
    set_property(TEST ${test} APPEND PROPERTY LABELS headless)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION DISPLAY=unset: XAUTHORITY=unset:)
  endforeach()
endfunction()
