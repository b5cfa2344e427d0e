# The JNI bridge on a real JVM: our native library loaded beside the real host activity.
if(JNI_FOUND AND Java_JAVAC_EXECUTABLE AND Java_JAVA_EXECUTABLE)
  add_library(mimi_jni_probe SHARED ${CMAKE_CURRENT_LIST_DIR}/BridgeProbe.cpp)
  target_link_libraries(mimi_jni_probe PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,mimi_android_glue>" game)
  target_include_directories(mimi_jni_probe PRIVATE ${JNI_INCLUDE_DIRS})
  add_test(NAME jni_bridge_on_jvm
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_bridge_check.sh
      ${Java_JAVAC_EXECUTABLE} ${Java_JAVA_EXECUTABLE} $<TARGET_FILE_DIR:mimi_jni_probe>
      ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_SOURCE_DIR}/host/android/java)
  set_tests_properties(jni_bridge_on_jvm PROPERTIES TIMEOUT 120)
endif()
