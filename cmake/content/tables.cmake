# The committed content of Resources/ (bundle tables, settings, the information page) is copied
# into the content folder as it is; each file is copied again only when it changes.
file(GLOB_RECURSE mimi_table_sources CONFIGURE_DEPENDS LIST_DIRECTORIES false
     ${CMAKE_SOURCE_DIR}/Resources/*)
set(mimi_table_outputs)
foreach(source ${mimi_table_sources})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/Resources ${source})
  set(output ${MIMI_CONTENT_DIR}/${rel})
  get_filename_component(output_dir ${output} DIRECTORY)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}
    DEPENDS ${source}
    COMMENT "Copying Resources/${rel}"
    VERBATIM)
  list(APPEND mimi_table_outputs ${output})
endforeach()
add_custom_target(content_tables DEPENDS ${mimi_table_outputs})
add_dependencies(content content_tables)
