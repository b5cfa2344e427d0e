# Checks of the bundle tables and settings, run on the copies the game reads in the content folder
# (or on the source folder when the content folder is not built).
set(tables_check ${CMAKE_SOURCE_DIR}/tools/content/tables/check_tables.py)
if(TARGET content_tables)
  set(tables_dir ${MIMI_CONTENT_DIR})
else()
  set(tables_dir ${CMAKE_SOURCE_DIR}/Resources)
endif()
foreach(check format shapes lines fit voices settings selftest glyphs)
  add_test(NAME content_tables_${check}
           COMMAND /usr/bin/python3 ${tables_check} ${check} ${tables_dir})
endforeach()
# The glyph check needs the fonts, which another content step writes; until then it is skipped.
set_tests_properties(content_tables_glyphs PROPERTIES SKIP_RETURN_CODE 77)
if(TARGET content_tables)
  add_test(NAME content_tables_copied
           COMMAND /usr/bin/python3 ${tables_check} copied ${tables_dir} ${CMAKE_SOURCE_DIR}/Resources)
endif()
