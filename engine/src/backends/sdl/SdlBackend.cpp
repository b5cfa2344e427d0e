// The engine's backend calls (backends/Backend.h), answered with SDL2 and its libraries.
#include "backends/Backend.h"

#include "backends/sdl/SdlContentReader.h"
#include "backends/sdl/SdlImage.h"
#include "backends/sdl/SdlMixerAudioBackend.h"
#include "backends/sdl/SdlTextRasterizer.h"

namespace mk::backend {

// The bytes are moved in still encoded; the width and height given here count for the picture's
// memory size before anything is decoded.
std::unique_ptr<TextureImage> imageOfFile(std::string bytes, const std::string& fullPath, int width,
                                          int height) {
    return SdlImage::ofFile(std::move(bytes), fullPath, width, height);
}

void takePicturesDecodedAhead() {
    SdlImage::takeDecodedAhead();
}

ContentReader& contentReader() {
    // Built at the first call and kept until the process ends, so the reference handed out stays
    // valid between calls.
    static SdlContentReader reader;
    return reader;
}

TextRasterizer& textRasterizer() {
    static SdlTextRasterizer rasterizer;
    return rasterizer;
}

std::unique_ptr<AudioBackend> openSoundDevice() {
    return SdlMixerAudioBackend::open();
}

} // namespace mk::backend
