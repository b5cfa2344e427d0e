# The game in a real window on a virtual X display: `mimi --script` plays into the main game, turns
# the ear pick and takes a screenshot through the window's renderer, checked by pixels (the turned
# stick, a Japanese label); the sound recorded by SDL's disk driver must not be silence.
add_test(NAME render_window COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/mimi_in_window.py $<TARGET_FILE:mimi>)
set_tests_properties(render_window PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77 ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")

# What the game's run does not reach, on a small scene of its own: a clipping rectangle cutting a
# turned sprite, a half-transparent layer's blending, an idle scene not presented again.
add_executable(render_window_probe ${CMAKE_CURRENT_LIST_DIR}/RenderWindowProbe.cpp)
target_link_libraries(render_window_probe PRIVATE engine)
add_test(NAME render_window_probe COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_probe.sh $<TARGET_FILE:render_window_probe>)
set_tests_properties(render_window_probe PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)
