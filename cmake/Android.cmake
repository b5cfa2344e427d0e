# The libraries of the Android build, compiled from their sources with the game each time Gradle
# runs the NDK's CMake (host/android/README.md). They stand in for the targets the desktop build
# takes from pkg-config. MIMI_ANDROID_SOURCES holds one folder per library, as
# scripts/android-sources lays them out from Debian's source packages.
set(MIMI_ANDROID_SOURCES "" CACHE PATH "Folder of the library sources of the Android build (scripts/android-sources)")
foreach(library SDL2 SDL2_image SDL2_ttf SDL2_mixer freetype pugixml)
  if(NOT EXISTS ${MIMI_ANDROID_SOURCES}/${library}/CMakeLists.txt)
    message(FATAL_ERROR "MIMI_ANDROID_SOURCES='${MIMI_ANDROID_SOURCES}' holds no ${library}/: run scripts/android-sources")
  endif()
endforeach()

function(mimi_android_options)
  foreach(setting ${ARGN})
    string(REPLACE "=" ";" pair ${setting})
    list(GET pair 0 name)
    list(GET pair 1 value)
    set(${name} ${value} CACHE BOOL "set by cmake/Android.cmake" FORCE)
  endforeach()
endfunction()

# SDL stays a shared library of its own (libSDL2.so, loaded first by the activity): its JNI_OnLoad
# registers SDL's Java classes, and the game's library has a JNI_OnLoad of its own.
mimi_android_options(SDL_SHARED=ON SDL_STATIC=OFF SDL_TEST=OFF SDL2_DISABLE_SDL2MAIN=ON)
add_subdirectory(${MIMI_ANDROID_SOURCES}/SDL2 ${CMAKE_BINARY_DIR}/android-libs/SDL2 EXCLUDE_FROM_ALL SYSTEM)

# The others are linked into the game's library. Built static, they ask for SDL's static target by
# name: SDL's shared one serves.
add_library(SDL2::SDL2-static ALIAS SDL2)
mimi_android_options(BUILD_SHARED_LIBS=OFF)

# FreeType for SDL_ttf, handed to its find_package. Only what reading the game's two fonts needs.
mimi_android_options(FT_DISABLE_ZLIB=ON FT_DISABLE_BZIP2=ON FT_DISABLE_PNG=ON FT_DISABLE_HARFBUZZ=ON
  FT_DISABLE_BROTLI=ON)
include(FetchContent)
FetchContent_Declare(Freetype SOURCE_DIR ${MIMI_ANDROID_SOURCES}/freetype OVERRIDE_FIND_PACKAGE SYSTEM)
FetchContent_MakeAvailable(Freetype)
add_library(Freetype::Freetype ALIAS freetype)

# Pictures are PNG: stb_image reads them and miniz writes the screenshot, both inside SDL_image.
mimi_android_options(SDL2IMAGE_VENDORED=OFF SDL2IMAGE_DEPS_SHARED=OFF SDL2IMAGE_SAMPLES=OFF
  SDL2IMAGE_INSTALL=OFF SDL2IMAGE_BACKEND_STB=ON SDL2IMAGE_PNG=ON SDL2IMAGE_JPG=OFF SDL2IMAGE_AVIF=OFF
  SDL2IMAGE_JXL=OFF SDL2IMAGE_TIF=OFF SDL2IMAGE_WEBP=OFF SDL2IMAGE_SVG=OFF SDL2IMAGE_GIF=OFF
  SDL2IMAGE_LBM=OFF SDL2IMAGE_PCX=OFF SDL2IMAGE_PNM=OFF SDL2IMAGE_QOI=OFF SDL2IMAGE_TGA=OFF
  SDL2IMAGE_XCF=OFF SDL2IMAGE_XPM=OFF SDL2IMAGE_XV=OFF)
add_subdirectory(${MIMI_ANDROID_SOURCES}/SDL2_image ${CMAKE_BINARY_DIR}/android-libs/SDL2_image EXCLUDE_FROM_ALL SYSTEM)

mimi_android_options(SDL2TTF_VENDORED=OFF SDL2TTF_SAMPLES=OFF SDL2TTF_INSTALL=OFF SDL2TTF_HARFBUZZ=OFF)
add_subdirectory(${MIMI_ANDROID_SOURCES}/SDL2_ttf ${CMAKE_BINARY_DIR}/android-libs/SDL2_ttf EXCLUDE_FROM_ALL SYSTEM)

# Only the built-in MP3 and WAVE decoders: the game's sounds are MP3.
mimi_android_options(SDL2MIXER_VENDORED=OFF SDL2MIXER_DEPS_SHARED=OFF SDL2MIXER_SAMPLES=OFF
  SDL2MIXER_INSTALL=OFF SDL2MIXER_CMD=OFF SDL2MIXER_FLAC=OFF SDL2MIXER_MOD=OFF SDL2MIXER_MIDI=OFF
  SDL2MIXER_OPUS=OFF SDL2MIXER_VORBIS=OFF SDL2MIXER_MP3=ON SDL2MIXER_MP3_DRMP3=ON
  SDL2MIXER_MP3_MPG123=OFF SDL2MIXER_WAVE=ON)
add_subdirectory(${MIMI_ANDROID_SOURCES}/SDL2_mixer ${CMAKE_BINARY_DIR}/android-libs/SDL2_mixer EXCLUDE_FROM_ALL SYSTEM)

mimi_android_options(PUGIXML_BUILD_TESTS=OFF PUGIXML_INSTALL=OFF)
add_subdirectory(${MIMI_ANDROID_SOURCES}/pugixml ${CMAKE_BINARY_DIR}/android-libs/pugixml EXCLUDE_FROM_ALL SYSTEM)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2_ttf SDL2_image SDL2_mixer SDL2)
# Our sources include <SDL.h>, as pkg-config's include folder has it.
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE ${MIMI_ANDROID_SOURCES}/SDL2/include)

add_library(PkgConfig::PUGIXML INTERFACE IMPORTED)
target_link_libraries(PkgConfig::PUGIXML INTERFACE pugixml-static)
