# The source tree's layout: SDL only in its backend and in the hosts. The planted tree holds one
# header that breaks the rule (and one in the backend that does not), so the check is seen to fail.
add_test(NAME layout_sdl_includes
         COMMAND /usr/bin/python3 -B ${CMAKE_CURRENT_LIST_DIR}/check_sdl_includes.py ${CMAKE_SOURCE_DIR})
add_test(NAME layout_sdl_includes_planted
         COMMAND /usr/bin/python3 -B ${CMAKE_CURRENT_LIST_DIR}/check_sdl_includes.py
                 ${CMAKE_CURRENT_LIST_DIR}/planted)
set_tests_properties(layout_sdl_includes_planted PROPERTIES
  PASS_REGULAR_EXPRESSION "^engine/include/mk/base/Leaky.h:3: #include <SDL.h>\n1 SDL include"
  FAIL_REGULAR_EXPRESSION "Allowed.h")
