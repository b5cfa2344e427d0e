# Whole-program runs of `mimi`: every tests/e2e/test_*.py is one CTest test named e2e_<name>.
# They drive the real executable through its flags, scripts and pipes; mimirun.py is their shared helper.
file(GLOB e2e_scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/test_*.py)
foreach(script ${e2e_scripts})
  get_filename_component(name ${script} NAME_WE)
  string(REGEX REPLACE "^test_" "" name ${name})
  add_test(NAME e2e_${name} COMMAND /usr/bin/python3 ${script})
  set_tests_properties(e2e_${name} PROPERTIES
    TIMEOUT 600
    ENVIRONMENT "MIMI=$<TARGET_FILE:mimi>;PYTHONDONTWRITEBYTECODE=1")
endforeach()
