# Checks of the built fonts, music, effects and voices; one CTest test per group of test_sound.py.
if(TARGET content_sound)
  foreach(group Names Music Effects Voices Fonts NameList)
    string(TOLOWER ${group} name)
    add_test(NAME content_sound_${name}
             COMMAND /usr/bin/python3 -B ${CMAKE_CURRENT_LIST_DIR}/test_sound.py ${group})
    set_tests_properties(content_sound_${name} PROPERTIES
      TIMEOUT 300
      ENVIRONMENT "MIMI_RESOURCES=${MIMI_CONTENT_DIR};MIMI_TABLES=${CMAKE_SOURCE_DIR}/Resources;MIMI_SOUND_TOOL=${CMAKE_SOURCE_DIR}/tools/content/sound;MIMI_SOUND_NAMES=${MIMI_SOUND_NAMES}")
  endforeach()
endif()
