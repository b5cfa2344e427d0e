# Checks of the generated pictures and sprite sheets against tools/content/art/names.tsv.
foreach(check table layout files sheets pictures members)
  add_test(NAME content_art_${check}
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/content_art/check_art.py ${check}
            ${MIMI_CONTENT_DIR})
endforeach()
