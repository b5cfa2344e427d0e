#pragma once

// The drawing, text and sound backend this build is made with. The engine's core reaches it only
// through these few calls; engine/src/backends/sdl implements them with SDL2, SDL_image, SDL_ttf
// and SDL_mixer (on the desktop, in a browser and on Android alike).

#include <memory>
#include <string>

namespace mk {

class AudioBackend;
class ContentReader;
class TextRasterizer;
class TextureImage;

namespace backend {

/// The picture in `bytes`, the content of the file at `fullPath`, whose header gives `width` x
/// `height` pixels, decoded at its first use.
std::unique_ptr<TextureImage> imageOfFile(std::string bytes, const std::string& fullPath, int width,
                                          int height);
/// Called at the start of every frame: takes in the pictures decoded ahead whose time has come.
void takePicturesDecodedAhead();
/// The reader of content files that the engine uses until a platform installs its own.
ContentReader& contentReader();
/// The text rasteriser labels draw with, made once.
TextRasterizer& textRasterizer();
/// The device's sound output; null (with a log line) when none opens.
std::unique_ptr<AudioBackend> openSoundDevice();

} // namespace backend
} // namespace mk
