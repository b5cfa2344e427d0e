# Faults: saves interrupted at every step (a test program on the store) and a game started on a
# content folder with files missing (a whole-program run).
mimi_test_dir(${CMAKE_CURRENT_LIST_DIR}/store test_faults_store game)
if(TARGET test_faults_store)
  target_include_directories(test_faults_store PRIVATE ${CMAKE_SOURCE_DIR}/tests/game/data)
endif()
add_test(NAME faults_missing_content COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/missing_content.py)
set_tests_properties(faults_missing_content PROPERTIES
  TIMEOUT 600
  ENVIRONMENT "MIMI=$<TARGET_FILE:mimi>;MIMI_RESOURCES=${MIMI_CONTENT_DIR};PYTHONDONTWRITEBYTECODE=1;PYTHONPATH=${CMAKE_SOURCE_DIR}/tests/e2e")
