# Checks of the generated pictures and sprite sheets against tools/content/art/names.tsv.
foreach(check table layout files sheets pictures members faces roster)
  add_test(NAME content_art_${check}
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/content_art/check_art.py ${check}
            ${MIMI_CONTENT_DIR})
endforeach()
# The review sheet of every picture, left in the build tree for a look.
add_test(NAME content_art_contact_sheet
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/content/art/contact_sheet.py
          ${MIMI_CONTENT_DIR} ${CMAKE_BINARY_DIR}/content/contact_sheet.png --cell 110 --columns 26)
