# The Android host on the desktop: its platform over SDL's events and the real scene graph, and its
# log sink against Debian's host build of Android's liblog (android-liblog-dev).
if(TARGET mimi_android_host)
  mimi_test_dir(${CMAKE_CURRENT_LIST_DIR} test_android mimi_android_host mimi_android_glue game)
endif()
# The app's project as far as it can be checked without an Android SDK, and that check seen failing
# on faults planted in a copy. (scripts/android-native-check rehearses the native build itself.)
add_test(NAME android_project
         COMMAND /usr/bin/python3 -B ${CMAKE_CURRENT_LIST_DIR}/check_android_project.py ${CMAKE_SOURCE_DIR})
add_test(NAME android_project_planted
         COMMAND /usr/bin/python3 -B ${CMAKE_CURRENT_LIST_DIR}/test_android_project_check.py)
