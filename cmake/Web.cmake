# The libraries of the web build come from the folder scripts/web-libs fills (MIMI_WEB_LIBS); they
# stand in for the targets the desktop build takes from pkg-config.
set(MIMI_WEB_LIBS "" CACHE PATH "Folder of the libraries built for WebAssembly (scripts/web-libs)")
if(NOT EXISTS ${MIMI_WEB_LIBS}/lib/libSDL2.a)
  message(FATAL_ERROR "MIMI_WEB_LIBS='${MIMI_WEB_LIBS}' holds no libSDL2.a: run scripts/web-libs")
endif()

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${MIMI_WEB_LIBS}/include/SDL2)
foreach(lib SDL2_ttf SDL2_image SDL2_mixer SDL2 freetype png16 z)
  target_link_libraries(PkgConfig::SDL2 INTERFACE ${MIMI_WEB_LIBS}/lib/lib${lib}.a)
endforeach()

add_library(PkgConfig::PUGIXML INTERFACE IMPORTED)
target_include_directories(PkgConfig::PUGIXML INTERFACE ${MIMI_WEB_LIBS}/include)
target_link_libraries(PkgConfig::PUGIXML INTERFACE ${MIMI_WEB_LIBS}/lib/libpugixml.a)
