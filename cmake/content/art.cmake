# Pictures and sprite sheets, drawn by tools/content/art/generate.py from the recipes and the
# names table. Reruns only when a source of the generator changes.
set(ART_DIR ${CMAKE_SOURCE_DIR}/tools/content/art)
set(ART_STAMP ${CMAKE_BINARY_DIR}/content/art.stamp)
file(GLOB_RECURSE art_sources CONFIGURE_DEPENDS
  ${ART_DIR}/*.py ${ART_DIR}/names.tsv ${ART_DIR}/overrides/*.png)
add_custom_command(
  OUTPUT ${ART_STAMP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MIMI_CONTENT_DIR} ${CMAKE_BINARY_DIR}/content
  COMMAND /usr/bin/python3 ${ART_DIR}/generate.py ${MIMI_CONTENT_DIR} --jobs 2 --stamp ${ART_STAMP}
  DEPENDS ${art_sources}
  COMMENT "Drawing pictures and sprite sheets"
  VERBATIM)
add_custom_target(content_art DEPENDS ${ART_STAMP})
add_dependencies(content content_art)
