# The JDK's headers for the JNI glue, found through javac: the JVM loads our library, we never link
# it. Sets JNI_FOUND and JNI_INCLUDE_DIRS.
find_package(Java 17 COMPONENTS Development)
if(Java_JAVAC_EXECUTABLE)
  file(REAL_PATH ${Java_JAVAC_EXECUTABLE} javac_path)
  get_filename_component(java_home ${javac_path} DIRECTORY)
  get_filename_component(java_home ${java_home} DIRECTORY)
  find_path(JNI_INCLUDE_DIR jni.h HINTS ${java_home}/include NO_DEFAULT_PATH)
  find_path(JNI_MD_INCLUDE_DIR jni_md.h HINTS ${java_home}/include/linux NO_DEFAULT_PATH)
endif()
if(JNI_INCLUDE_DIR AND JNI_MD_INCLUDE_DIR)
  set(JNI_FOUND TRUE)
  set(JNI_INCLUDE_DIRS ${JNI_INCLUDE_DIR} ${JNI_MD_INCLUDE_DIR})
endif()

