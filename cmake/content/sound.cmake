# Fonts, music, effects and voices. The voices follow the speech tables line by line, so the list
# of outputs is read from the tables at configure time, and CMake configures again when a table
# changes or appears; a file missing from the content folder is made again on the next build.
set(sound_tool ${CMAKE_SOURCE_DIR}/tools/content/sound)
file(GLOB_RECURSE sound_sources CONFIGURE_DEPENDS ${sound_tool}/*.py ${sound_tool}/recordings/*)
file(GLOB sound_tables CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Resources/db_words.plist
     ${CMAKE_SOURCE_DIR}/Resources/db_item.plist)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sound_tables} ${sound_tool}/manifest.py
             ${sound_tool}/lines.py)
execute_process(
  COMMAND /usr/bin/python3 -B -c "import manifest, sys; print(';'.join(manifest.all_names(sys.argv[1])))"
          ${CMAKE_SOURCE_DIR}/Resources
  WORKING_DIRECTORY ${sound_tool}
  OUTPUT_VARIABLE sound_names OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)
list(TRANSFORM sound_names PREPEND ${MIMI_CONTENT_DIR}/ OUTPUT_VARIABLE sound_outputs)

set(sound_work ${CMAKE_BINARY_DIR}/content/sound)
set(MIMI_SOUND_NAMES ${CMAKE_BINARY_DIR}/content/sound_names.txt CACHE INTERNAL
    "every font, music, effect and voice name the game can ask for")
set(sound_stamp ${sound_work}/done.stamp)

add_custom_command(
  OUTPUT ${sound_stamp} ${MIMI_SOUND_NAMES} ${sound_outputs}
  COMMAND /usr/bin/python3 -B ${sound_tool}/generate.py --tables ${CMAKE_SOURCE_DIR}/Resources
          --out ${MIMI_CONTENT_DIR} --work ${sound_work} --jobs 2 --list ${MIMI_SOUND_NAMES}
          --stamp ${sound_stamp}
  DEPENDS ${sound_sources} ${sound_tables}
  COMMENT "Making fonts, music, effects and voices"
  VERBATIM)
add_custom_target(content_sound DEPENDS ${sound_stamp})
add_dependencies(content content_sound)
