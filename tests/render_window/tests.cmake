# A real window on a virtual X display. First the game itself: `mimi --script` plays into the main
# game, turns the ear pick and takes a screenshot through the window's renderer, checked by pixels
# (the turned stick, a Japanese label), and the sound recorded by SDL's disk driver must not be
# silence. Then a probe's small scene for what that run does not reach: a clipping rectangle cutting
# a turned sprite, a half-transparent layer's blending, an idle scene not presented again.
add_executable(render_window_probe ${CMAKE_CURRENT_LIST_DIR}/RenderWindowProbe.cpp)
target_link_libraries(render_window_probe PRIVATE engine_sdl)
add_test(NAME render_window COMMAND ${CMAKE_CURRENT_LIST_DIR}/run.sh $<TARGET_FILE:mimi>
                                    $<TARGET_FILE:render_window_probe>)
set_tests_properties(render_window PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77 ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")
