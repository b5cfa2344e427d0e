# One helper per kind of target.

# mimi_test_dir(<dir> <name> <libs...>): every .cpp below <dir> becomes one test program <name>,
# registered test by test in CTest. Working directory is the build tree, content in bin/Resources.
# Tests may use SDL and the SDL backend themselves (to write and read back pictures), as a host does.
function(mimi_test_dir dir name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} mk_test_support engine_sdl GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  target_compile_definitions(${name} PRIVATE
    MIMI_CONTENT_DIR="${MIMI_CONTENT_DIR}"
    MIMI_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    MIMI_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
