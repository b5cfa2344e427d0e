#pragma once

#include "mk/caches/TextureImage.h"

#include <SDL.h>
#include <cstddef>
#include <memory>
#include <string>

namespace mk {

class Texture2D;

/// The SDL backend's picture, which owns its pixels and the renderer's copy of them.
///
/// The pixels are kept in one place at a time. A file's picture holds the file's bytes until its
/// first use, then the decoded RGBA32 rows (an SDL surface, top row first) until a renderer first
/// draws it; from then on only that renderer's upload holds them. Another renderer that draws it
/// takes the pixels over (read back from the first one), and a renderer about to be destroyed hands
/// them back first (`releaseUploadsOn`), so a picture outlives every renderer it was drawn with.
///
/// Nothing in the game reads a drawn picture's pixels back, so nothing is kept beside the upload;
/// a reader (`surfaceOf`) gets them read back from the upload, and they are kept from then on.
///
/// A picture decoded ahead is decoded on a thread of its own (SDL_image and the edge colours only:
/// the bytes are read before and the result is taken in on the main thread) and handed over at the
/// start of the `FRAMES_TO_DECODE_AHEAD`th frame after, waiting there if it is not done yet: the same
/// frame however fast the thread was, so a run on a virtual clock sees the same frames every time.
/// Asked for earlier (drawn), it is waited for then.
class SdlImage : public TextureImage {
public:
    /// A texture holding `surface` (any format, converted to RGBA32; taken over either way), marked
    /// `opaque` when it has no see-through pixel. Null when the surface is null or cannot be converted.
    static Texture2D* createTexture(SDL_Surface* surface, bool opaque = false);
    /// The picture in `bytes`, read from `path`, of `width` x `height` pixels, decoded at its first use.
    static std::unique_ptr<TextureImage> ofFile(std::string bytes, const std::string& path, int width,
                                                int height);
    /// The RGBA32 pixels of a texture made by this backend (decoded or read back now if need be, and
    /// kept); null for a null texture or a picture that cannot be decoded.
    static SDL_Surface* surfaceOf(const Texture2D* texture);
    /// The copy of `texture` that `renderer` draws, made on first use; null (logged once) when the
    /// picture cannot be decoded or the renderer refuses it.
    static SDL_Texture* uploadOf(const Texture2D* texture, SDL_Renderer* renderer);
    /// To be called before `renderer` is destroyed: every picture uploaded into it reads its pixels
    /// back and lets the upload go.
    static void releaseUploadsOn(SDL_Renderer* renderer);
    /// How many pictures `renderer` holds an upload of.
    static std::size_t uploadCountOn(SDL_Renderer* renderer);
    /// How many file pictures have been decoded in this process, one decoded again counted again;
    /// each decode also logs "picture decoded: <path>" (debug, tag engine).
    static std::size_t fileDecodeCount();
    /// The decoded bytes (width x height x 4) of every picture whose pixels are held now, in memory
    /// or in an upload, each picture counted once.
    static std::size_t residentBytes();
    /// The bytes of pictures held twice at the moment: decoded in memory beside their upload.
    static std::size_t doubledBytes();
    /// The frames a picture decoded ahead has before it is handed over: a window's 100 ms, well over
    /// what the largest start-up sheet takes.
    static constexpr int FRAMES_TO_DECODE_AHEAD = 6;
    /// Hands over the pictures decoded ahead whose frame has come (called at the start of a frame).
    static void takeDecodedAhead();

    ~SdlImage() override;
    SdlImage(const SdlImage&) = delete;
    SdlImage& operator=(const SdlImage&) = delete;

    bool decode() override;
    bool decodeAhead() override;
    bool isDecoded() const override { return surface_ || upload_; }
    bool isOpaque() override;

private:
    SdlImage(SDL_Surface* rgba, bool opaque);
    SdlImage(std::string bytes, const std::string& path, int width, int height);

    struct DecodeJob;

    SDL_Surface* pixels();
    bool haveBytes(std::string& error);
    void settle(SDL_Surface* decoded, bool opaque, const std::string& error);
    void finishJob();
    SDL_Texture* uploadTo(SDL_Renderer* renderer);
    void releaseUpload();
    void fail(const std::string& reason);

    std::unique_ptr<DecodeJob> job_;
    std::string bytes_;
    std::string path_;
    SDL_Surface* surface_ = nullptr;
    SDL_Texture* upload_ = nullptr;
    SDL_Renderer* uploadRenderer_ = nullptr;
    SDL_Renderer* refusedBy_ = nullptr;
    std::size_t byteSize_;
    bool opaque_ = false;
    bool failed_ = false;
};

} // namespace mk
