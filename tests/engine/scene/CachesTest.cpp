/*
 * Checks how pictures and sprite sheets get from files into textures and frames, and how long
 * these live. The tests write small PNG and plist files, some of them damaged, ask the texture
 * cache or the frame cache for them, and then look at sizes, decoded pixels, pointers, decode
 * counts and log lines. The two caches are linked: a sheet's picture goes into the texture cache
 * at the first use of one of its frames. Sprites that must outlive a frame or an emptied cache are
 * retained by the test and released at its end.
 */
#include "mk/base/RefPtr.h"
#include "mk/caches/SpriteFrameCache.h"
#include "mk/caches/TextureCache.h"
#include "mk/director/Director.h"
#include "mk/files/FileUtils.h"
#include "mk/nodes/NineSliceSprite.h"
#include "mk/nodes/Sprite.h"
#include "mk_test/HeadlessTest.h"
#include "sdl/SdlImage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

using namespace mk;

namespace {

class CachesTest : public mk_test::HeadlessTest {
protected:
    TextureCache& textures() { return *Director::getInstance()->getTextureCache(); }
    SpriteFrameCache& frames() { return SpriteFrameCache::getInstance(); }

    // The red, green, blue and alpha of the decoded pixel at x, y.
    static std::array<int, 4> pixelAt(Texture2D* texture, int x, int y) {
        SDL_Surface* pixels = SdlImage::surfaceOf(texture);
        // Four bytes a pixel, in the order red, green, blue, alpha. Rows are stepped by the pitch,
        // which may be larger than width times four. x and y must lie inside the picture, as
        // nothing is checked here.
        const auto* p = static_cast<const std::uint8_t*>(pixels->pixels) + y * pixels->pitch + x * 4;
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    }

    // A sheet of three frames on a 64 x 32 image: plain, turned, and trimmed with an offset.
    void writeSheet(const std::string& plist, const std::string& image, bool withImage = true) {
        // Without its image the sheet still names it, which gives a sheet whose picture is
        // missing.
        if (withImage) {
            writeImage(image, 64, 32);
        }
        // The image name goes into the metadata just as it was passed in. The entry broken.png has
        // a frame text that cannot be read, so each test that loads this sheet also passes over
        // one bad entry.
        writeContent(plist, R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>plain.png</key>
    <dict>
      <key>frame</key><string>{{0,0},{16,8}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{16,8}</string>
    </dict>
    <key>turned.png</key>
    <dict>
      <key>frame</key><string>{{16,0},{20,10}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{20,10}</string>
    </dict>
    <key>trimmed.png</key>
    <dict>
      <key>frame</key><string>{{40,0},{10,6}}</string>
      <key>offset</key><string>{2,-1}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{30,20}</string>
    </dict>
    <key>broken.png</key>
    <dict>
      <key>frame</key><string>not a rectangle</string>
    </dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>)" +
                                image + R"(</string>
  </dict>
</dict>
</plist>
)");
    }
};

TEST_F(CachesTest, TextureCacheDecodesOnceAndKnowsThePixelSize) {
    writeImage("pic.png", 30, 20);
    Texture2D* texture = textures().addImage("pic.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 30);
    EXPECT_EQ(texture->getPixelsHigh(), 20);
    // Asking again gives the same object, and the bare name and the full path lead to the same
    // entry.
    EXPECT_EQ(textures().addImage("pic.png"), texture);
    EXPECT_EQ(textures().getTextureForKey("pic.png"), texture);
    EXPECT_EQ(textures().getTextureForKey(contentDir() + "pic.png"), texture);
}

TEST_F(CachesTest, ClearPixelsBesideAPictureTakeItsColourSoScaledEdgesShowNoRim) {
    // A red square in the middle of a clear black field, as painting programs write it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 9, 9, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
    // The square covers 3 to 5 on both axes, which leaves a clear border three pixels wide: two
    // that take the colour and an outermost one that must not.
    SDL_Rect square{3, 3, 3, 3};
    SDL_FillRect(surface, &square, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(surface, (contentDir() + "square.png").c_str()), 0);
    SDL_FreeSurface(surface);

    Texture2D* texture = textures().addImage("square.png");
    ASSERT_NE(texture, nullptr);
    // One and two pixels out (also diagonally): red, still clear. Further out nothing is touched.
    for (auto [x, y] : {std::pair{2, 4}, {1, 4}, {2, 2}, {7, 7}, {4, 6}}) {
        // Alpha stays 0 in the expected value: only the hidden colour changes, the one that
        // blending neighbouring pixels would otherwise mix in as black.
        EXPECT_EQ(pixelAt(texture, x, y), (std::array<int, 4>{255, 0, 0, 0})) << x << "," << y;
    }
    EXPECT_EQ(pixelAt(texture, 0, 4), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(pixelAt(texture, 4, 4), (std::array<int, 4>{255, 0, 0, 255}));
}

std::string readFile(const std::string& path) {
    // Binary mode keeps the PNG bytes as they are. A file that cannot be opened gives an empty
    // string, not an error.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::uint32_t crc32Of(const std::string& bytes) {
    // This is the CRC-32 that PNG chunks carry, worked out bit by bit: it starts from all ones and
    // is inverted at the end.
    std::uint32_t crc = 0xffffffffu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
            // polynomial is mixed in only for a set bit, without a branch.
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// A real PNG whose header claims another size, with the header's checksum made to match.
std::string withClaimedSize(std::string png, std::uint32_t width, std::uint32_t height) {
    auto put = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            // PNG numbers are stored with the highest byte first: 100000, or 0x000186a0, is
            // written as 00 01 86 a0.
            png[at + i] = char(value >> (24 - 8 * i));
        }
    };
    // A PNG starts with 8 signature bytes, then the header chunk: length at 8, type at 12, width
    // at 16, height at 20, five more bytes, checksum at 29.
    put(16, width);
    put(20, height);
    // The checksum covers type and data, 4 + 13 = 17 bytes from offset 12, and has to be computed
    // after both sizes are in place. Otherwise the picture could be refused for a bad checksum
    // instead of for its size.
    put(29, crc32Of(png.substr(12, 17)));
    return png;
}

// `png` with a chunk of `type` and `data` put in just before its first picture data.
std::string withChunk(const std::string& png, const std::string& type, const std::string& data) {
    // A chunk begins with its 4-byte length, which stands before the type that is searched for.
    // The picture must contain an IDAT chunk.
    std::size_t at = png.find("IDAT") - 4;
    std::string chunk = type + data;
    std::string bytes;
    auto put = [&bytes](std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            bytes += char(value >> (24 - 8 * i));
        }
    };
    // The length counts the data alone, while the checksum below covers the type as well.
    put(std::uint32_t(data.size()));
    bytes += chunk;
    put(crc32Of(chunk));
    // Right before the picture data is a valid place for a transparency chunk, which has to follow
    // the palette if there is one.
    return png.substr(0, at) + bytes + png.substr(at);
}

// Saves the surface, frees it and returns the bytes of the written file. It takes over the
// surface, so the caller must not touch it afterwards. A failed save is reported as a test failure
// but does not stop the test.
std::string savedPicture(SDL_Surface* surface, const std::string& path) {
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    return readFile(path);
}

TEST_F(CachesTest, APictureIsOpaqueUnlessAPixelOfItCanBeSeenThrough) {
    // Black pictures, 5 x 3: without an alpha channel, as indexed colours, and with one.
    const std::string rgb = savedPicture(SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 24, SDL_PIXELFORMAT_RGB24),
                                         contentDir() + "rgb.png");
    SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 8, SDL_PIXELFORMAT_INDEX8);
    const std::string palette = savedPicture(indexed, contentDir() + "palette.png");
    SDL_Surface* nearly = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(nearly, nullptr, SDL_MapRGBA(nearly->format, 0, 0, 0, 255));
    // Row 2, column 4, byte 3: the alpha of the very last pixel, one below opaque. A scan that
    // stops early or allows a tolerance would call this picture opaque.
    static_cast<std::uint8_t*>(nearly->pixels)[nearly->pitch * 2 + 4 * 4 + 3] = 254;
    savedPicture(nearly, contentDir() + "nearly.png");
    writeImage("full.png", 5, 3, 0x000000ffu);
    // A transparency chunk makes black clear in the first two.
    writeContent("rgb-keyed.png", withChunk(rgb, "tRNS", std::string(6, '\0')));
    // For a picture without a palette the chunk holds one colour as three 16-bit samples, hence
    // the six bytes above. For an indexed one it holds an alpha byte per palette entry, and this
    // single byte clears entry 0, which all the pixels use.
    writeContent("palette-keyed.png", withChunk(palette, "tRNS", std::string(1, '\0')));
    const std::pair<const char*, bool> cases[] = {
        {"rgb.png", true},  {"rgb-keyed.png", false}, {"palette.png", true}, {"palette-keyed.png", false},
        {"full.png", true}, {"nearly.png", false},
    };
    for (const auto& [name, opaque] : cases) {
        Texture2D* texture = textures().addImage(name);
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_EQ(texture->isOpaque(), opaque) << name;
        // Left out for nearly.png, whose pixel at 0, 0 is opaque.
        if (!opaque && std::string(name).find("keyed") != std::string::npos) {
            EXPECT_EQ(pixelAt(texture, 0, 0)[3], 0) << name << ": the keyed colour is clear";
        }
    }
}

TEST_F(CachesTest, APictureDecodedAheadIsHandedOverAtItsFrameWithThePixelsOfOneDecodedInTheFrame) {
    const std::pair<const char*, bool> cases[] = {
        {"bg_title01.png", true},
        {"bg_title02.png", false},
        {"tex_wdmsgbox001.png", false},
        {"tex_stagetrainicon.png", false},
    };
    for (const auto& [name, opaque] : cases) {
        SCOPED_TRACE(name);
        const std::string path = FileUtils::getInstance().fullPathForFilename(name);
        // Both are made directly from the path, not through the cache, which would hand out one
        // shared texture for the two.
        RefPtr<Texture2D> inFrame(Texture2D::createWithFile(path));
        RefPtr<Texture2D> ahead(Texture2D::createWithFile(path));
        ASSERT_TRUE(inFrame && ahead);
        ASSERT_TRUE(inFrame->decode());
        // Taken after the first texture's decode, so that the difference counts only the one made
        // ahead.
        const std::size_t decodes = SdlImage::fileDecodeCount();

        ASSERT_TRUE(ahead->decodeAhead());
        EXPECT_FALSE(ahead->decodeAhead()) << "under way already";
        // Running one frame short and then one more pins the hand-over to an exact frame, however
        // fast the decoding itself was.
        runFrames(SdlImage::FRAMES_TO_DECODE_AHEAD - 1);
        EXPECT_FALSE(ahead->isDecoded()) << "not before its frame";
        runFrames(1);
        EXPECT_TRUE(ahead->isDecoded()) << "handed over at its frame";
        EXPECT_EQ(SdlImage::fileDecodeCount(), decodes + 1);

        EXPECT_EQ(ahead->isOpaque(), opaque);
        EXPECT_EQ(inFrame->isOpaque(), opaque);
        SDL_Surface* expected = SdlImage::surfaceOf(inFrame.get());
        SDL_Surface* actual = SdlImage::surfaceOf(ahead.get());
        ASSERT_TRUE(expected && actual);
        ASSERT_EQ(actual->w, expected->w);
        ASSERT_EQ(actual->h, expected->h);
        int rowsDiffering = 0;
        for (int y = 0; y < actual->h; ++y) {
            // Only width times four bytes of a row are compared, since the padding up to the pitch
            // may hold anything. A differing row adds one to the sum.
            rowsDiffering +=
                std::memcmp(static_cast<const std::uint8_t*>(actual->pixels) + y * actual->pitch,
                            static_cast<const std::uint8_t*>(expected->pixels) + y * expected->pitch,
                            std::size_t(actual->w) * 4) != 0;
        }
        EXPECT_EQ(rowsDiffering, 0);
    }
}

TEST_F(CachesTest, APictureThatCannotBeDecodedAheadLogsOnceWhenAskedForEarlyOrHandedOver) {
    // A true header with the pixel data cut short: its size is known, its pixels are not.
    const std::string whole = readFile(writeImage("whole.png", 30, 20, 0x804020ffu));
    // 40 bytes hold the 8-byte signature, the whole 25-byte header chunk and 7 bytes of what
    // follows, so the width and height can be read but no pixel can.
    writeContent("cut.png", whole.substr(0, 40));
    const std::string path = FileUtils::getInstance().fullPathForFilename("cut.png");
    for (bool askedEarly : {false, true}) {
        SCOPED_TRACE(askedEarly ? "asked for before its frame" : "handed over at its frame");
        // Both rounds use the same file, so the line logged in the first would be counted in the
        // second.
        clearLog();
        RefPtr<Texture2D> texture(Texture2D::createWithFile(path));
        ASSERT_TRUE(texture);
        ASSERT_TRUE(texture->decodeAhead());
        if (askedEarly) {
            // Asking now brings the failure forward; the later hand-over and the calls after it
            // must not log it a second time.
            EXPECT_FALSE(texture->decode());
        }
        runFrames(SdlImage::FRAMES_TO_DECODE_AHEAD + 1);
        EXPECT_FALSE(texture->isDecoded());
        EXPECT_FALSE(texture->decode());
        EXPECT_FALSE(texture->decodeAhead()) << "nothing to start again";
        EXPECT_EQ(logCount("image not readable: " + path), 1u);
    }
}

TEST_F(CachesTest, ClearPixelsTakeTheMeanColourOfTheirNeighboursAnywhereAcrossAWidePicture) {
    // A clear black field 130 pixels wide with single pixels at both ends and in the middle.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 130, 6, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
    // Writes the four bytes straight into the surface, so that exactly this colour and alpha are
    // saved. x and y must lie inside the 130 x 6 field.
    auto paint = [&](int x, int y, std::array<int, 4> rgba) {
        auto* p = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        for (int c = 0; c < 4; ++c) {
            p[c] = std::uint8_t(rgba[c]);
        }
    };
    paint(0, 3, {0, 255, 0, 255});
    paint(60, 1, {255, 0, 0, 255});
    paint(62, 1, {0, 0, 255, 40}); // faint, but it shows: it gives its colour too
    paint(63, 2, {255, 0, 0, 255});
    paint(64, 5, {0, 0, 255, 255});
    // Lies in the top right corner, so the spreading colour meets the picture's border on two
    // sides.
    paint(129, 0, {0, 0, 255, 255});
    ASSERT_EQ(IMG_SavePNG(surface, (contentDir() + "wide.png").c_str()), 0);
    SDL_FreeSurface(surface);

    Texture2D* texture = textures().addImage("wide.png");
    ASSERT_NE(texture, nullptr);
    // Alpha does not weigh the mean: 61,1 lies between the opaque red at 60,1 and the faint blue
    // at 62,1 and gets 255 / 2 = 127 of each. Nearer pixels go first: 64,3 touches the red at 63,2
    // by a corner and is two rows from the blue at 64,5, so it turns plain red. A pixel that
    // shows, such as 62,1, keeps its own colour, and three pixels out, as at 66,2, the field stays
    // black.
    const struct {
        int x, y;
        std::array<int, 4> expected;
    } cases[] = {
        {1, 3, {0, 255, 0, 0}},   {0, 2, {0, 255, 0, 0}},    {2, 1, {0, 255, 0, 0}}, // two out, at a corner
        {3, 3, {0, 0, 0, 0}},     {61, 1, {127, 0, 127, 0}}, {61, 0, {127, 0, 127, 0}},
        {64, 2, {255, 0, 0, 0}},  {64, 3, {255, 0, 0, 0}},   {65, 1, {255, 0, 0, 0}}, // past the 64th
        {66, 2, {0, 0, 0, 0}},    {63, 5, {0, 0, 255, 0}},   {62, 1, {0, 0, 255, 40}},
        {128, 1, {0, 0, 255, 0}}, {127, 2, {0, 0, 255, 0}},  {126, 0, {0, 0, 0, 0}},
        {129, 3, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pixelAt(texture, c.x, c.y), c.expected) << c.x << "," << c.y;
    }
}

TEST_F(CachesTest, PicturesTooLargeOrOfUnknownSizeAreRefusedBeforeDecoding) {
    std::string small = readFile(writeImage("small.png", 4, 4));
    SDL_Surface* bitmap = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    // A bitmap under a .png name shows that the contents decide, not the name.
    ASSERT_EQ(SDL_SaveBMP(bitmap, (contentDir() + "bitmap.png").c_str()), 0);
    SDL_FreeSurface(bitmap);
    writeImage("wide.png", 9000, 1);
    // At four bytes a pixel this would decode to 40 billion bytes, so the refusal has to come from
    // the header alone, before memory is asked for. The data behind the claim is still that of the
    // 4 x 4 picture.
    writeContent("huge.png", withClaimedSize(small, 100000, 100000));
    writeContent("tall.png", withClaimedSize(small, 4, 8193));
    writeContent("empty.png", withClaimedSize(small, 0, 0));
    // The cut falls after the width and before the height, so no full size can be read.
    writeContent("cut.png", small.substr(0, 20));
    const std::pair<const char*, const char*> cases[] = {
        {"wide.png", "9000 x 1 pixels, more than 8192 a side"},
        {"huge.png", "100000 x 100000 pixels, more than 8192 a side"},
        {"tall.png", "4 x 8193 pixels, more than 8192 a side"},
        {"empty.png", "0 x 0 pixels"},
        {"bitmap.png", "not a PNG picture"},
        {"cut.png", "not a PNG picture"},
    };
    for (const auto& [name, reason] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(textures().addImage(name), nullptr);
        // The text ends without a closing bracket, so the message may add more after the reason.
        EXPECT_TRUE(logContains(std::string("image not readable: ") + contentDir() + name + " (" + reason));
    }
    // The largest side allowed still decodes.
    writeImage("edge.png", 8192, 1);
    EXPECT_NE(textures().addImage("edge.png"), nullptr);
}

TEST_F(CachesTest, SpritesKeepTheirTextureWhenTheCacheIsEmptied) {
    writeImage("pic.png", 30, 20);
    Sprite* sprite = Sprite::create("pic.png");
    // The sprite is in no scene, so this reference is what carries it through the frame; the
    // release at the end gives it back.
    sprite->retain();
    runFrames(1);
    textures().removeAllTextures();
    EXPECT_EQ(textures().getTextureForKey("pic.png"), nullptr);
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 30);
    EXPECT_EQ(sprite->getContentSize(), Size(30, 20));
    // Loading again makes a new texture; the sprite's old one is still its own.
    EXPECT_NE(textures().addImage("pic.png"), sprite->getTexture());
    sprite->release();
}

TEST_F(CachesTest, OverItsBudgetTheCacheLetsGoOfTheLeastRecentlyAskedPicturesNoSpriteShows) {
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) {
        writeImage(name, 10, 10); // 400 bytes decoded
    }
    // Two pictures of 400 bytes fit into 1000; a third makes 1200 and pushes one out.
    textures().setByteBudget(1000);
    auto held = [this](const char* name) { return textures().getTextureForKey(name) != nullptr; };
    textures().addImage("a.png");
    textures().addImage("b.png");
    runFrames(1);
    // Asking for a again makes b the oldest, although b was loaded after a, so b is the one to go
    // when c arrives.
    textures().addImage("a.png");
    textures().addImage("c.png");
    EXPECT_TRUE(held("a.png")) << "asked for again since b";
    EXPECT_FALSE(held("b.png")) << "asked for least recently";
    EXPECT_TRUE(held("c.png"));
    EXPECT_EQ(textures().getByteSize(), 800u);

    Sprite* sprite = Sprite::create("a.png");
    sprite->retain();
    runFrames(1);
    // The total would be 1200 again. Of the two older pictures a is on a sprite, so c has to make
    // room.
    textures().addImage("d.png");
    EXPECT_TRUE(held("a.png")) << "a sprite shows it";
    EXPECT_FALSE(held("c.png"));
    EXPECT_TRUE(held("d.png"));

    runFrames(1);
    // A new budget is applied at once, without waiting for the next picture to be loaded.
    textures().setByteBudget(0);
    EXPECT_FALSE(held("d.png"));
    EXPECT_TRUE(held("a.png")) << "not even a budget of nothing takes a picture on the screen";
    // Even with a budget of 0 the caller receives the texture it has just asked for.
    Texture2D* again = textures().addImage("b.png");
    ASSERT_NE(again, nullptr) << "a picture let go is read again when asked for";
    EXPECT_EQ(again->getContentSize(), Size(10, 10));
    sprite->release();
}

TEST_F(CachesTest, MissingContentLogsOneLineAndGivesNothingToDraw) {
    EXPECT_EQ(textures().addImage("nope.png"), nullptr);
    EXPECT_EQ(logCount("missing content: nope.png"), 1u);

    Sprite* fromFile = Sprite::create("gone.png");
    // A missing picture gives a sprite of size zero without a texture, not a null sprite.
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getTexture(), nullptr);
    EXPECT_EQ(fromFile->getContentSize(), Size());
    EXPECT_EQ(logCount("missing content: gone.png"), 1u);

    Sprite* fromFrame = Sprite::createWithSpriteFrameName("nothing.png");
    ASSERT_NE(fromFrame, nullptr);
    EXPECT_EQ(fromFrame->getSpriteFrame(), nullptr);
    EXPECT_EQ(logCount("missing content: nothing.png"), 1u);

    frames().addSpriteFramesWithFile("tex_none.plist");
    EXPECT_FALSE(frames().isSpriteFramesWithFileLoaded("tex_none.plist"));
    EXPECT_EQ(logCount("missing content: tex_none.plist"), 1u);

    writeSheet("tex_noimage.plist", "tex_noimage.png", false);
    frames().addSpriteFramesWithFile("tex_noimage.plist");
    // The missing picture is reported while the sheet is loaded, although no frame of it has been
    // asked for yet.
    EXPECT_EQ(logCount("missing content: tex_noimage.png"), 1u);

    NineSliceSprite* box = NineSliceSprite::createWithSpriteFrameName("nobox.png", Rect(1, 1, 1, 1));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getSpriteFrame(), nullptr);
}

TEST_F(CachesTest, SheetFramesCarryRectangleTurnOffsetAndOriginalSize) {
    // The sheet lies in a subfolder and its picture at the root of the content folder, yet the
    // bare name in the metadata must still lead to it.
    writeSheet("sheets/tex_test.plist", "tex_test.png");
    frames().addSpriteFramesWithFile("sheets/tex_test.plist");
    ASSERT_TRUE(frames().isSpriteFramesWithFileLoaded("sheets/tex_test.plist"));

    SpriteFrame* plain = frames().getSpriteFrameByName("plain.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getRect(), Rect(0, 0, 16, 8));
    EXPECT_FALSE(plain->isRotated());
    EXPECT_EQ(plain->getTexture()->getPixelsWide(), 64);

    SpriteFrame* turned = frames().getSpriteFrameByName("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isRotated());
    // Turned clockwise in the sheet: the picture's top-left corner is the region's top-right one.
    Vec2 topLeft = turned->textureCoordOf(Vec2(0, 0));
    // The rectangle gives the upright size, 20 x 10, so in the sheet the turned frame spans x 16
    // to 26 and y 0 to 20. Texture coordinates are these pixels divided by the sheet's 64 x 32,
    // counted from the top.
    EXPECT_FLOAT_EQ(topLeft.x, (16 + 10) / 64.0f);
    EXPECT_FLOAT_EQ(topLeft.y, 0.0f);
    Vec2 bottomRight = turned->textureCoordOf(Vec2(20, 10));
    EXPECT_FLOAT_EQ(bottomRight.x, 16 / 64.0f);
    EXPECT_FLOAT_EQ(bottomRight.y, 20 / 32.0f);

    SpriteFrame* trimmed = frames().getSpriteFrameByName("trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->getOffset(), Vec2(2, -1));
    EXPECT_EQ(trimmed->getOriginalSize(), Size(30, 20));
    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed.png");
    // The sprite measures 30 x 20 like the untrimmed picture, not the 10 x 6 stored in the sheet,
    // so its anchor stays at the middle of the original.
    EXPECT_EQ(sprite->getContentSize(), Size(30, 20));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));

    // One unreadable entry is dropped and logged by name while the rest of the sheet loads.
    EXPECT_EQ(frames().getSpriteFrameByName("broken.png"), nullptr);
    EXPECT_TRUE(logContains("broken.png"));
}

TEST_F(CachesTest, FramesOffTheirAtlasOrNotFiniteAreRefusedAtLoad) {
    // A frame is kept only if all of it lies on the atlas; touching the edge is allowed. At the
    // right edge 60 + 8 = 68 exceeds 64, and 30 + 8 = 38 exceeds the height of 32. Turning swaps
    // the sides: 32 x 64 turned covers exactly 64 x 32 and fits, while 64 x 32 turned would need a
    // height of 64.
    struct FrameCase {
        const char* name;
        const char* frame;
        bool rotated;
        bool kept;
    };
    // The atlas is 64 x 32.
    const FrameCase cases[] = {
        {"whole.png", "{{0,0},{64,32}}", false, true},
        {"turnedFits.png", "{{0,0},{32,64}}", true, true},
        {"tenMillionWide.png", "{{0,0},{10000000,8}}", false, false},
        {"pastTheRightEdge.png", "{{60,0},{8,8}}", false, false},
        {"pastTheTop.png", "{{0,30},{8,8}}", false, false},
        {"turnedTooWide.png", "{{0,0},{64,32}}", true, false},
        {"negative.png", "{{-1,0},{8,8}}", false, false},
        {"negativeSize.png", "{{8,8},{-4,4}}", false, false},
        {"nan.png", "{{nan,0},{8,8}}", false, false},
        {"infinite.png", "{{0,0},{inf,8}}", false, false},
        {"huge.png", "{{0,0},{1e30,1e30}}", false, false},
    };
    std::string entries;
    for (const FrameCase& c : cases) {
        entries += std::string("<key>") + c.name + "</key><dict><key>frame</key><string>" + c.frame +
                   "</string><key>rotated</key>" + (c.rotated ? "<true/>" : "<false/>") + "</dict>";
    }
    // The rectangle of this entry is sound, so only its offset and original size are put to the
    // test. It has no rotated key either.
    entries +=
        "<key>oddSizes.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string>"
        "<key>offset</key><string>{nan,1e30}</string><key>sourceSize</key><string>{inf,-3}</string></dict>";
    writeImage("tex_odd.png", 64, 32);
    writeContent("tex_odd.plist", "<plist version=\"1.0\"><dict><key>frames</key><dict>" + entries +
                                      "</dict><key>metadata</key><dict><key>textureFileName</key>"
                                      "<string>tex_odd.png</string></dict></dict></plist>");
    frames().addSpriteFramesWithFile("tex_odd.plist");
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frames().getSpriteFrameByName(c.name) != nullptr, c.kept);
        // Both sides are truth values: the line has to be there for a refused frame and absent for
        // a kept one.
        EXPECT_EQ(logContains(std::string("sprite sheet tex_odd.plist: frame ") + c.name +
                              " lies outside its 64x32 atlas"),
                  !c.kept);
    }
    // Offsets and original sizes that are no numbers fall back to the frame's own.
    SpriteFrame* odd = frames().getSpriteFrameByName("oddSizes.png");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->getOffset(), Vec2());
    EXPECT_EQ(odd->getOriginalSize(), Size(8, 8));
}

TEST_F(CachesTest, RemovingASheetForgetsOnlyItsFramesWhileSpritesKeepTheirs) {
    writeSheet("tex_a.plist", "tex_a.png");
    frames().addSpriteFramesWithFile("tex_a.plist");
    Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");
    sprite->retain();
    // This frame uses the sheet's texture but was added by hand, so removal must go by the sheet's
    // own names and not by the texture.
    frames().addSpriteFrame(SpriteFrame::create(sprite->getTexture(), Rect(0, 0, 4, 4)), "extra.png");

    frames().removeSpriteFramesFromFile("tex_a.plist");
    EXPECT_FALSE(frames().isSpriteFramesWithFileLoaded("tex_a.plist"));
    // Drops what was logged up to here, so that the line found below comes from the lookup after
    // the removal.
    clearLog();
    EXPECT_EQ(frames().getSpriteFrameByName("plain.png"), nullptr);
    EXPECT_TRUE(logContains("missing content: plain.png"));
    EXPECT_NE(frames().getSpriteFrameByName("extra.png"), nullptr);
    ASSERT_NE(sprite->getSpriteFrame(), nullptr);
    EXPECT_EQ(sprite->getSpriteFrame()->getRect(), Rect(0, 0, 16, 8));
    sprite->release();
}

TEST_F(CachesTest, ASheetsPictureIsDecodedAtTheFirstUseOfOneOfItsFrames) {
    writeSheet("tex_a.plist", "tex_a.png");
    writeSheet("tex_b.plist", "tex_b.png");
    frames().addSpriteFramesWithFile("tex_a.plist");
    frames().addSpriteFramesWithFile("tex_b.plist");
    // Knowing a name needs only the plist: neither adding the sheets nor asking whether a frame
    // exists decodes a picture.
    EXPECT_TRUE(frames().hasSpriteFrame("turned.png"));
    EXPECT_EQ(textures().getTextureForKey("tex_a.png"), nullptr);
    EXPECT_EQ(textures().getTextureForKey("tex_b.png"), nullptr);

    SpriteFrame* turned = frames().getSpriteFrameByName("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->getTexture(), textures().getTextureForKey("tex_b.png")) << "the sheet added last";
    EXPECT_EQ(textures().getTextureForKey("tex_a.png"), nullptr) << "its every frame is defined again by b";

    // Decodes a sheet's picture without asking for a frame. It does not give names back:
    // turned.png is still the frame of b.
    frames().loadSheetPicture("tex_a.plist");
    EXPECT_NE(textures().getTextureForKey("tex_a.png"), nullptr);
    EXPECT_EQ(frames().getSpriteFrameByName("turned.png"), turned);
    frames().removeSpriteFramesFromFile("tex_b.plist");
    // Removing b does not bring back a's frame of the same name, which was replaced when b was
    // loaded.
    EXPECT_FALSE(frames().hasSpriteFrame("turned.png"));
}

TEST_F(CachesTest, AFrameNameDefinedAgainBelongsToTheSheetLoadedLast) {
    writeSheet("tex_a.plist", "tex_a.png");
    writeSheet("tex_b.plist", "tex_b.png");
    frames().addSpriteFramesWithFile("tex_a.plist");
    frames().addSpriteFramesWithFile("tex_b.plist");
    SpriteFrame* fromB = frames().getSpriteFrameByName("plain.png");
    // By now the usable names that a defined belong to b, so removing a must take none of them
    // away.
    frames().removeSpriteFramesFromFile("tex_a.plist");
    EXPECT_EQ(frames().getSpriteFrameByName("plain.png"), fromB);
    frames().removeSpriteFramesFromFile("tex_b.plist");
    EXPECT_EQ(frames().getSpriteFrameByName("plain.png"), nullptr);
}

} // namespace
