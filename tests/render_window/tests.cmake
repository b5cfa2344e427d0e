# A real window on a virtual X display: the scene drawn by the SDL renderer backend is read back from
# the window and checked by pixels; an effect played on the real sound device (SDL's disk driver)
# is checked not to be silence.
add_executable(render_window_probe ${CMAKE_CURRENT_LIST_DIR}/RenderWindowProbe.cpp)
target_link_libraries(render_window_probe PRIVATE engine)
add_dependencies(render_window_probe content)
add_test(NAME render_window
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_probe.sh $<TARGET_FILE:render_window_probe> ${MIMI_CONTENT_DIR}
                 se_decide1.mp3)
set_tests_properties(render_window PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)
