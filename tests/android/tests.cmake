# The Android host's log sink against Debian's host build of Android's liblog (android-liblog-dev).
find_path(ANDROID_LOG_INCLUDE_DIR android/log.h PATHS /usr/include/android NO_DEFAULT_PATH)
find_library(ANDROID_LOG_LIBRARY log PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/android NO_DEFAULT_PATH)
if(ANDROID_LOG_INCLUDE_DIR AND ANDROID_LOG_LIBRARY)
  add_executable(test_android_log ${CMAKE_CURRENT_LIST_DIR}/AndroidLogSinkTest.cpp
                                  ${CMAKE_SOURCE_DIR}/host/android/AndroidLogSink.cpp)
  target_include_directories(test_android_log PRIVATE ${CMAKE_SOURCE_DIR}/host/android ${ANDROID_LOG_INCLUDE_DIR})
  target_link_libraries(test_android_log PRIVATE engine ${ANDROID_LOG_LIBRARY} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(test_android_log TEST_PREFIX "test_android_log." DISCOVERY_TIMEOUT 60)
endif()
