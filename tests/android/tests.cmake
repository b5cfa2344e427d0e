# The Android host on the desktop: its platform over SDL's events and the real scene graph, and its
# log sink against Debian's host build of Android's liblog (android-liblog-dev).
if(TARGET mimi_android_host)
  mimi_test_dir(${CMAKE_CURRENT_LIST_DIR} test_android mimi_android_host game)
endif()
