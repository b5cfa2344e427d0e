/*
 * Moves a picture between its encoded bytes, a decoded RGBA32 surface and one renderer's texture,
 * as each is asked for. When the wanted form is not at hand, pixels() reads an upload back, waits
 * for a running decode or decodes the bytes, in that order, and uploadTo passes the result on to a
 * renderer. The lists of live pictures, uploads and running decodes are shared by all pictures and
 * have no lock, so they must stay on one thread; only DecodeJob::run works on another.
 */
#include "backends/sdl/SdlImage.h"

#include "backends/sdl/PngFile.h"

#include "mk/base/Log.h"
#include "mk/caches/Texture2D.h"
#include "mk/files/FileUtils.h"

#include <SDL_image.h>
#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace mk {

namespace {

// Raised in settle, so a decode that fails counts too, but a picture whose bytes could not be had
// does not.
std::size_t fileDecodes = 0;

// Both constructors add the picture and the destructor takes it out, so the raw pointers here do
// not dangle.
std::unordered_set<const SdlImage*>& liveImages() {
    static std::unordered_set<const SdlImage*> images;
    return images;
}

// Which pictures each renderer holds an upload of; the pictures own the uploads.
std::unordered_map<SDL_Renderer*, std::unordered_set<SdlImage*>>& uploadsByRenderer() {
    static std::unordered_map<SDL_Renderer*, std::unordered_set<SdlImage*>> uploads;
    return uploads;
}

// The pictures being decoded ahead, in the order they were started.
std::vector<SdlImage*>& decodingAhead() {
    static std::vector<SdlImage*> images;
    return images;
}

SdlImage* imageOf(const Texture2D* texture) {
    // Every texture of this build is made by this backend.
    return texture ? static_cast<SdlImage*>(texture->getImage()) : nullptr;
}

// Copies the upload, unblended and unmodulated, into a target of its own size and reads that: the only
// way back to the pixels of a texture that lives in a graphics card's memory. SDL's software renderer
// leaves the colour and alpha of the last quad drawn on the texture, so they are set here.
SDL_Surface* readBack(SDL_Renderer* renderer, SDL_Texture* texture) {
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    int width = 0, height = 0;
    SDL_QueryTexture(texture, &format, nullptr, &width, &height);
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // The target has the upload's own format, so the copy itself changes no pixel; the conversion
    // to RGBA32 happens in SDL_RenderReadPixels.
    SDL_Texture* target = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blend);
    // If the surface or the target could not be made, the renderer's current target is left
    // untouched.
    bool read = rgba && target && SDL_SetRenderTarget(renderer, target) == 0;
    if (read) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        // Reading takes from the current target, so it has to happen before the previous one is
        // set again.
        read =
            SDL_RenderCopy(renderer, texture, nullptr, nullptr) == 0 &&
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba->pixels, rgba->pitch) == 0;
        // Only the blend mode is put back; the colour and alpha modulation stay at 255.
        SDL_SetTextureBlendMode(texture, blend);
        SDL_SetRenderTarget(renderer, previous);
    }
    if (target) {
        SDL_DestroyTexture(target);
    }
    if (!read) {
        logTagged(Log::Priority::WARN, "engine", "picture not read back (%dx%d): %s", width, height,
                  SDL_GetError());
        SDL_FreeSurface(rgba);
        return nullptr;
    }
    return rgba;
}

SDL_Texture* makeUpload(SDL_Renderer* renderer, SDL_Surface* rgba) {
    // In the renderer's own pixel format, so that drawing never converts a pixel.
    SDL_RendererInfo info;
    SDL_Surface* converted = nullptr;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0 &&
        info.texture_formats[0] != rgba->format->format) {
        // If this fails, converted stays null and the RGBA32 surface is uploaded as it is, leaving
        // the conversion to SDL.
        converted = SDL_ConvertSurfaceFormat(rgba, info.texture_formats[0], 0);
    }
    SDL_Texture* copy = SDL_CreateTextureFromSurface(renderer, converted ? converted : rgba);
    SDL_FreeSurface(converted);
    if (copy) {
        // The pictures carry straight (not premultiplied) alpha.
        SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
    }
    return copy;
}

} // namespace

// What a worker thread gets and gives back; the main thread touches it only before the thread starts
// and after it was waited for.
struct SdlImage::DecodeJob {
    std::string bytes;
    SDL_Surface* decoded = nullptr;
    bool opaque = false;
    std::string error;
    SDL_Thread* thread = nullptr;
    // Lowered once by each takeDecodedAhead: starting at 6, it reaches 0 on the sixth call, which
    // takes the picture in.
    int framesLeft = FRAMES_TO_DECODE_AHEAD;

    static int run(void* data) {
        auto* job = static_cast<DecodeJob*>(data);
        job->decoded = readPicture(job->bytes, job->opaque, job->error);
        // Swapping with an empty string gives the memory back at once, where clear() could keep
        // the capacity.
        std::string().swap(job->bytes);
        return 0;
    }
};

Texture2D* SdlImage::createTexture(SDL_Surface* surface, bool opaque) {
    if (!surface) {
        return nullptr;
    }
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        // The source is freed whether or not the conversion worked, since this function owns it
        // from the call on.
        SDL_FreeSurface(surface);
        if (!rgba) {
            logTagged(Log::Priority::WARN, "engine", "image not convertible to RGBA: %s", SDL_GetError());
            return nullptr;
        }
    }
    int width = rgba->w, height = rgba->h;
    return Texture2D::createWithImage(std::unique_ptr<TextureImage>(new SdlImage(rgba, opaque)), width,
                                      height);
}

std::unique_ptr<TextureImage> SdlImage::ofFile(std::string bytes, const std::string& path, int width,
                                               int height) {
    return std::unique_ptr<TextureImage>(new SdlImage(std::move(bytes), path, width, height));
}

// A 256 x 128 picture counts 256 * 128 * 4 = 131072 bytes.
SdlImage::SdlImage(SDL_Surface* rgba, bool opaque)
    : surface_(rgba), byteSize_(std::size_t(rgba->w) * std::size_t(rgba->h) * 4), opaque_(opaque) {
    liveImages().insert(this);
}

SdlImage::SdlImage(std::string bytes, const std::string& path, int width, int height)
    : bytes_(std::move(bytes)), path_(path), byteSize_(std::size_t(width) * std::size_t(height) * 4) {
    liveImages().insert(this);
}

SDL_Surface* SdlImage::surfaceOf(const Texture2D* texture) {
    SdlImage* image = imageOf(texture);
    return image ? image->pixels() : nullptr;
}

SDL_Texture* SdlImage::uploadOf(const Texture2D* texture, SDL_Renderer* renderer) {
    SdlImage* image = imageOf(texture);
    return image ? image->uploadTo(renderer) : nullptr;
}

void SdlImage::releaseUploadsOn(SDL_Renderer* renderer) {
    auto found = uploadsByRenderer().find(renderer);
    if (found == uploadsByRenderer().end()) {
        return;
    }
    // The set is moved out and its entry erased first, because releaseUpload erases pictures from
    // the registered set and would otherwise change it during this loop.
    std::unordered_set<SdlImage*> images = std::move(found->second);
    uploadsByRenderer().erase(found);
    for (SdlImage* image : images) {
        image->releaseUpload();
    }
}

std::size_t SdlImage::uploadCountOn(SDL_Renderer* renderer) {
    auto found = uploadsByRenderer().find(renderer);
    return found == uploadsByRenderer().end() ? 0 : found->second.size();
}

std::size_t SdlImage::fileDecodeCount() {
    return fileDecodes;
}

std::size_t SdlImage::residentBytes() {
    std::size_t bytes = 0;
    for (const SdlImage* image : liveImages()) {
        bytes += image->isDecoded() ? image->byteSize_ : 0;
    }
    return bytes;
}

std::size_t SdlImage::doubledBytes() {
    std::size_t bytes = 0;
    for (const SdlImage* image : liveImages()) {
        // Both are held after pixels() has read an upload back, since that leaves the upload in
        // place.
        bytes += image->surface_ && image->upload_ ? image->byteSize_ : 0;
    }
    return bytes;
}

SdlImage::~SdlImage() {
    // The worker writes into the job and decodingAhead points at this picture, so both must be
    // settled before the members go. The surface this yields is freed below.
    if (job_) {
        finishJob();
    }
    liveImages().erase(this);
    if (upload_) {
        uploadsByRenderer()[uploadRenderer_].erase(this);
        SDL_DestroyTexture(upload_);
    }
    SDL_FreeSurface(surface_);
}

bool SdlImage::decode() {
    // An uploaded picture counts as decoded, and the short circuit spares it a costly read back.
    return surface_ || upload_ || pixels();
}

bool SdlImage::isOpaque() {
    // For a file picture, opaque_ is known only once the decode has been settled.
    decode();
    return opaque_;
}

bool SdlImage::decodeAhead() {
    if (isDecoded() || job_ || failed_) {
        return false;
    }
    std::string error;
    if (!haveBytes(error)) {
        fail(error);
        return false;
    }
    // SDL_image sets its PNG decoder up at its first use, which must not happen on two threads.
    IMG_Init(IMG_INIT_PNG);
    auto job = std::make_unique<DecodeJob>();
    // The worker gets the bytes for itself and never touches the picture, so the two threads share
    // nothing but the job.
    job->bytes = std::move(bytes_);
    job->thread = SDL_CreateThread(DecodeJob::run, "picture", job.get());
    if (!job->thread) {
        // No threads (the browser build has none): the picture is decoded in this frame.
        bytes_ = std::move(job->bytes);
        // True here means that the pixels are ready already, not that a decode is under way.
        return pixels() != nullptr;
    }
    job_ = std::move(job);
    decodingAhead().push_back(this);
    return true;
}

void SdlImage::takeDecodedAhead() {
    // Gathered first, because finishJob erases from decodingAhead and would upset a loop over it.
    std::vector<SdlImage*> due;
    for (SdlImage* image : decodingAhead()) {
        if (--image->job_->framesLeft <= 0) {
            due.push_back(image);
        }
    }
    for (SdlImage* image : due) {
        image->finishJob();
    }
}

SDL_Surface* SdlImage::pixels() {
    // If the read back fails, surface_ stays null and the code below falls through to reading the
    // file again, where there is a path.
    if (!surface_ && upload_) {
        surface_ = readBack(uploadRenderer_, upload_);
    }
    // settle leaves either a surface or failed_ set, so the next test returns without a second
    // decode.
    if (job_) {
        finishJob();
    }
    // failed_ is never reset, so a picture that failed once is not read or decoded again.
    if (surface_ || failed_) {
        return surface_;
    }
    std::string error;
    if (!haveBytes(error)) {
        fail(error);
        return nullptr;
    }
    bool opaque = false;
    SDL_Surface* decoded = readPicture(bytes_, opaque, error);
    // The encoded bytes are dropped even after a failure; if the pixels are lost later, haveBytes
    // reads them from path_ again.
    std::string().swap(bytes_);
    settle(decoded, opaque, error);
    return surface_;
}

bool SdlImage::haveBytes(std::string& error) {
    // A picture made from a surface has no path, so once its pixels are lost it cannot be restored
    // and gets the error below.
    if (bytes_.empty() && !path_.empty()) {
        // The pixels went with a renderer that could not give them back: the file is read again.
        FileUtils::getInstance().readFile(path_, bytes_, std::numeric_limits<std::size_t>::max(), error);
    }
    if (bytes_.empty() && error.empty()) {
        error = "its pixels went with the renderer that drew it";
    }
    return !bytes_.empty();
}

// Decodes made in place and those made on a worker both end here, on the calling thread, which is
// why the counter needs no lock.
void SdlImage::settle(SDL_Surface* decoded, bool opaque, const std::string& error) {
    surface_ = decoded;
    opaque_ = opaque;
    ++fileDecodes;
    logTagged(Log::Priority::DEBUG, "engine", "picture decoded: %s", path_.c_str());
    if (!surface_) {
        fail(error);
    }
}

void SdlImage::finishJob() {
    // This blocks until the worker is done; only then may the job's results be read.
    SDL_WaitThread(job_->thread, nullptr);
    std::unique_ptr<DecodeJob> job = std::move(job_);
    auto& pending = decodingAhead();
    // decodeAhead lists the picture whenever it sets job_, so the search finds it; erasing end()
    // would be undefined.
    pending.erase(std::find(pending.begin(), pending.end(), this));
    settle(job->decoded, job->opaque, job->error);
}

SDL_Texture* SdlImage::uploadTo(SDL_Renderer* renderer) {
    if (upload_ && uploadRenderer_ == renderer) {
        return upload_;
    }
    // A refused upload is remembered, so the log gets one line and not one per frame.
    if (refusedBy_ == renderer) {
        return nullptr;
    }
    // When another renderer holds the upload, this reads the pixels back from it, so that
    // releaseUpload below finds a surface and does not read a second time.
    SDL_Surface* rgba = pixels();
    if (!rgba) {
        return nullptr;
    }
    releaseUpload();
    upload_ = makeUpload(renderer, rgba);
    if (!upload_) {
        // Just the latest refusing renderer is remembered. The old upload is gone by now, but
        // surface_ still holds the pixels, so another renderer can try.
        refusedBy_ = renderer;
        logTagged(Log::Priority::WARN, "engine", "texture not drawable (%dx%d %s): %s", rgba->w, rgba->h,
                  path_.c_str(), SDL_GetError());
        return nullptr;
    }
    uploadRenderer_ = renderer;
    uploadsByRenderer()[renderer].insert(this);
    // From here the upload is the only copy, and a pointer got earlier from surfaceOf is no longer
    // valid.
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    return upload_;
}

void SdlImage::releaseUpload() {
    if (!upload_) {
        return;
    }
    // This needs the old renderer alive. If it fails, the upload goes all the same and only a file
    // picture can be had again.
    if (!surface_) {
        surface_ = readBack(uploadRenderer_, upload_);
    }
    // Looked up with find, as releaseUploadsOn has already erased the entry and operator[] would
    // add it again for a renderer about to go.
    auto found = uploadsByRenderer().find(uploadRenderer_);
    if (found != uploadsByRenderer().end()) {
        found->second.erase(this);
    }
    SDL_DestroyTexture(upload_);
    upload_ = nullptr;
    uploadRenderer_ = nullptr;
}

void SdlImage::fail(const std::string& reason) {
    failed_ = true;
    logTagged(Log::Priority::WARN, "engine", "image not readable: %s (%s)", path_.c_str(), reason.c_str());
}

} // namespace mk
