/*
 * Checks text labels from layout down to single pixels: line breaking, size, alignment, outline,
 * choice of font, and how often a picture is redrawn. inkOf and countPixels read a label's texture
 * back through SDL, so the numbers it reports can be held against what was drawn. Line origins and
 * ink rows count down from the top of the picture, while node positions and quad vertices count
 * up. Later cases go below the label to FontCache and TextRasterizer and compare whole pictures
 * byte for byte. Log lines are part of the results and pile up until cleared, so the place where
 * they are read matters.
 */
#include "mk/ui/Label.h"
#include "mk/director/Director.h"
#include "mk/director/DrawList.h"
#include "mk/files/FileUtils.h"
#include "mk/nodes/Scene.h"
#include "mk/ui/SystemFonts.h"
#include "mk/ui/TextRasterizer.h"
#include "mk_test/HeadlessTest.h"
#include "sdl/FontCache.h"

#include "sdl/SdlImage.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <filesystem>
#include <gtest/gtest.h>

using namespace mk;

namespace {

/// Where the drawn (non-transparent) pixels of a label's picture lie, in texture pixels.
struct Ink {
    // An empty range: the minimum starts far above real coordinates and the maximum below 0, so
    // the first pixel found sets all four values, and any() stays false until then.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool any() const { return maxX >= 0; }
};

Ink inkOf(Label* label) {
    Ink ink;
    Texture2D* texture = label->getTexture();
    // A label with nothing to draw has no texture; the caller then gets a range for which any() is
    // false.
    if (!texture) {
        return ink;
    }
    SDL_Surface* s = SdlImage::surfaceOf(texture);
    for (int y = 0; y < s->h; ++y) {
        // Rows lie pitch bytes apart, which can be more than w * 4, so the start of a row is
        // worked out from the pitch.
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            // Byte 3 of a pixel is its alpha. The limit of 64 leaves out the faintest edge pixels,
            // which could widen the range beyond the visible glyph.
            if (row[x * 4 + 3] > 64) {
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
            }
        }
    }
    return ink;
}

/// Counts opaque pixels of the picture that `match` accepts (r, g, b).
template <class Match> int countPixels(Label* label, Match match) {
    // The label must have a texture: unlike inkOf, this has no case for an empty one.
    SDL_Surface* s = SdlImage::surfaceOf(label->getTexture());
    int count = 0;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const Uint8* p = row + x * 4;
            // The alpha test comes first, so match is asked only about nearly opaque pixels and
            // the soft edges of glyphs do not count.
            count += p[3] > 200 && match(p[0], p[1], p[2]) ? 1 : 0;
        }
    }
    return count;
}

class LabelTest : public mk_test::HeadlessTest {
protected:
    // An empty box means no box at all: the label takes the size of its text.
    static Label* text(const std::string& s, float size = 26, const Size& box = Size()) {
        return Label::createWithSystemFont(s, "Helvetica", size, box);
    }
    static float widthOf(const std::string& s, float size = 26) {
        return text(s, size)->getContentSize().width;
    }
};

TEST_F(LabelTest, SystemFontsAreInstalledFontsThatCoverJapanese) {
    FontFace regular = SystemFonts::find("Helvetica");
    FontFace bold = SystemFonts::find("Helvetica Bold");
    ASSERT_FALSE(regular.path.empty());
    EXPECT_TRUE(std::filesystem::exists(regular.path));
    EXPECT_NE(regular.path, bold.path);
    // The two names lead to the same installed font file, while the bold one above leads to
    // another.
    EXPECT_EQ(SystemFonts::find("Arial").path, regular.path);
    // Japanese glyphs have real widths: a font without them would draw nothing or boxes of one size.
    EXPECT_GT(widthOf("あいうえお"), widthOf("あい"));
    EXPECT_GT(inkOf(text("はい")).maxX, 10);
}

TEST_F(LabelTest, APictureTallerOrWiderThanATextureAllowsIsCutWithALogLine) {
    struct PictureCase {
        const char* name;
        std::string text;
        Size box;
    };
    std::string manyLines;
    for (int i = 0; i < 3000; ++i) {
        manyLines += "line\n";
    }
    // The first two outgrow the limit through their text, the third through its box alone. 3000
    // lines pass 4096 pixels even at two pixels a line. The 60000 letters have no space, so they
    // must be broken inside the word; even 100 to a line would make 600 lines.
    const PictureCase cases[] = {
        {"3000 lines", manyLines, Size()},
        {"a wrapped page in a narrow box", std::string(60000, 'w'), Size(300, 0)},
        {"a box larger than any texture", "box", Size(5000, 9000)},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the line logged by the first case would satisfy the check for the others.
        clearLog();
        Label* label = text(c.text, 24, c.box);
        Texture2D* texture = label->getTexture();
        ASSERT_NE(texture, nullptr);
        EXPECT_LE(texture->getPixelsHigh(), 4096);
        EXPECT_LE(texture->getPixelsWide(), 4096);
        EXPECT_TRUE(logContains("cut to 4096 a side"));
    }
}

TEST_F(LabelTest, SizeFollowsTheTextFromRealMetrics) {
    Label* one = text("OK");
    EXPECT_GT(one->getContentSize().width, 0);
    EXPECT_GT(widthOf("OK OK OK"), one->getContentSize().width);
    // Twice the font size gives about twice the width; 1.5 leaves room for glyph widths being
    // rounded at each size.
    EXPECT_GT(widthOf("OK", 52), one->getContentSize().width * 1.5f);
    EXPECT_FLOAT_EQ(one->getContentSize().height, one->getLineHeight());
    EXPECT_GT(one->getLineHeight(), 26 * 0.9f);

    // The widest line sets the width and the number of lines the height, so two equal lines are as
    // wide as one and twice as high.
    Label* two = text("OK\nOK");
    EXPECT_EQ(two->getStringNumLines(), 2);
    EXPECT_FLOAT_EQ(two->getContentSize().height, 2 * one->getContentSize().height);
    EXPECT_FLOAT_EQ(two->getContentSize().width, one->getContentSize().width);

    // Empty text gives no size and no texture, but the label is still anchored at its centre.
    Label* empty = text("");
    EXPECT_EQ(empty->getContentSize(), Size());
    EXPECT_EQ(empty->getTexture(), nullptr);
    EXPECT_EQ(empty->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(LabelTest, LongJapaneseLineWrapsInsideTheBoxWidth) {
    const std::string message =
        "メンバー全員の普通ステージをクリアしました！新たな「ごほうび」が解放されました！";
    // The 0 leaves the height free while 500 fixes the width, so the content is 500 wide even when
    // no line fills it.
    Label* label =
        Label::createWithSystemFont(message, "Helvetica", 24, Size(500, 0), TextHAlignment::CENTER);
    ASSERT_GE(label->getStringNumLines(), 2);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 500);
    EXPECT_FLOAT_EQ(label->getContentSize().height,
                    label->getLineHeight() * float(label->getStringNumLines()));
    std::string joined;
    for (const std::string& line : label->getLines()) {
        // The line is measured again as a label of its own, at the same size and without a box.
        EXPECT_LE(widthOf(line, 24), 500) << line;
        for (const char* forbidden : {"、", "。", "」", "！", "？"}) {
            // With a start of 0, rfind can match only at the very beginning: 0 means the line
            // starts with the mark, and npos means it does not.
            EXPECT_NE(line.rfind(forbidden, 0), 0u) << "line starts with " << forbidden << ": " << line;
        }
        joined += line;
    }
    // The message has no spaces or line breaks that wrapping could swallow, so the joined lines
    // must give it back whole, with nothing lost or doubled.
    EXPECT_EQ(joined, message);
    // Drawn inside the box too.
    Ink ink = inkOf(label);
    EXPECT_GE(ink.minX, 0);
    EXPECT_LT(ink.maxX, 500);
}

TEST_F(LabelTest, BoxFixesTheSizeAndAlignmentMovesTheLines) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float expectLeft; // where the ink starts, as a fraction of the free room across
        float expectTop;  // where the line box starts, as a fraction of the free room down
    };
    const Size box(400, 200);
    Label* probe = text("OK");
    // The room left over in the box. Were the text 40 wide, this would be 360 and a centred line
    // would start at 180.
    float freeX = box.width - probe->getContentSize().width;
    float freeY = box.height - probe->getContentSize().height;
    for (const Case& c : {Case{TextHAlignment::LEFT, TextVAlignment::TOP, 0, 0},
                          Case{TextHAlignment::CENTER, TextVAlignment::CENTER, 0.5f, 0.5f},
                          Case{TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 1, 1}}) {
        Label* label = Label::createWithSystemFont("OK", "Helvetica", 26, box, c.h, c.v);
        EXPECT_EQ(label->getContentSize(), box);
        Vec2 origin = label->getLineOrigin(0);
        EXPECT_NEAR(origin.x, c.expectLeft * freeX, 1.0f);
        // Line origins count down from the top, so TOP is 0 and BOTTOM is the whole free height.
        EXPECT_NEAR(origin.y, c.expectTop * freeY, 1.0f);
        // The glyphs themselves sit there, not only the numbers.
        Ink ink = inkOf(label);
        ASSERT_TRUE(ink.any());
        // The glyph's first ink need not start exactly at the line's origin, so a few pixels of
        // side margin are allowed.
        EXPECT_NEAR(ink.minX, origin.x, 6.0f);
        EXPECT_GE(ink.minY, int(origin.y));
        EXPECT_LE(ink.maxY, int(origin.y + probe->getContentSize().height));
    }
}

TEST_F(LabelTest, AlignmentCentresEachLineOnItsOwn) {
    Label* label =
        Label::createWithSystemFont("OK\nOK OK OK", "Helvetica", 26, Size(400, 0), TextHAlignment::CENTER);
    // The widths are those of each line alone. Were the block centred as one, both lines would
    // start at the same x.
    float shortWidth = widthOf("OK"), longWidth = widthOf("OK OK OK");
    EXPECT_NEAR(label->getLineOrigin(0).x, (400 - shortWidth) / 2, 1.0f);
    EXPECT_NEAR(label->getLineOrigin(1).x, (400 - longWidth) / 2, 1.0f);
    EXPECT_FLOAT_EQ(label->getLineOrigin(1).y - label->getLineOrigin(0).y, label->getLineHeight());
}

TEST_F(LabelTest, OutlineAddsItsWidthOnEverySideAndLiesBehindTheFill) {
    Label* plain = Label::createWithTTF("はい", "cry.ttf", 100);
    Label* outlined = Label::createWithTTF("はい", "cry.ttf", 100);
    outlined->setTextColor(Color4B{255, 255, 0, 255});
    plain->setTextColor(Color4B{255, 255, 0, 255});
    outlined->enableOutline(Color4B{0, 0, 0, 255}, 3);
    // An outline of 3 adds 3 on the left and 3 on the right, and the same above and below, which
    // makes 6 each way.
    EXPECT_FLOAT_EQ(outlined->getContentSize().width, plain->getContentSize().width + 6);
    EXPECT_FLOAT_EQ(outlined->getContentSize().height, plain->getContentSize().height + 6);

    // The two colour tests leave a gap between them, so pixels where fill and outline blend count
    // as neither.
    auto yellow = [](int r, int g, int b) { return r > 200 && g > 200 && b < 80; };
    auto dark = [](int r, int g, int b) { return r < 60 && g < 60 && b < 60; };
    EXPECT_EQ(countPixels(plain, dark), 0);
    EXPECT_GT(countPixels(outlined, dark), 100);
    // Were the outline drawn over the glyphs, no yellow would be left.
    EXPECT_GT(countPixels(outlined, yellow), countPixels(plain, yellow) / 2);

    outlined->disableOutline();
    EXPECT_EQ(outlined->getContentSize(), plain->getContentSize());
}

TEST_F(LabelTest, WidthOnlyBoxLetsTheHeightFollowTheLines) {
    // Fifteen kana, each about as wide as the font size of 26, go roughly three to a line of 100,
    // so around five lines; the test asks for at least three.
    Label* label = text("あいうえおかきくけこさしすせそ", 26, Size(100, 0));
    int lines = label->getStringNumLines();
    ASSERT_GE(lines, 3);
    EXPECT_FLOAT_EQ(label->getContentSize().height, label->getLineHeight() * float(lines));
    // Once a height is given too, the box sets the size whatever the lines need. Zero both ways
    // takes the box away, and the text goes back to one line.
    label->setDimensions(100, 300);
    EXPECT_EQ(label->getContentSize(), Size(100, 300));
    label->setDimensions(0, 0);
    EXPECT_EQ(label->getStringNumLines(), 1);
}

TEST_F(LabelTest, TextIsRasterisedOncePerChangeNotPerFrame) {
    Scene* scene = runScene(Scene::create());
    Label* label = text("こんにちは");
    label->setPosition(320, 568);
    scene->addChild(label);
    DrawList list;
    for (int frame = 0; frame < 5; ++frame) {
        // Starting from an empty list, the single quad counted below belongs to the last frame
        // alone.
        list.clear();
        Director::getInstance()->buildDrawList(list);
        runFrames(1);
    }
    ASSERT_EQ(list.getQuads().size(), 1u);
    EXPECT_EQ(label->getRenderCount(), 1u);
    auto firstId = list.getQuads()[0].texture->getUniqueId();

    label->setString("こんにちは"); // unchanged: nothing to do
    // Setting the colour it already has must not cause a new picture either.
    label->setTextColor(label->getTextColor());
    list.clear();
    Director::getInstance()->buildDrawList(list);
    EXPECT_EQ(label->getRenderCount(), 1u);
    EXPECT_EQ(list.getQuads()[0].texture->getUniqueId(), firstId);

    label->setString("さようなら");
    label->setTextColor(Color4B{255, 0, 0, 255}); // two changes before a frame: one picture
    for (int frame = 0; frame < 3; ++frame) {
        list.clear();
        Director::getInstance()->buildDrawList(list);
    }
    // The two changes share one picture and the further builds reuse it, so the count goes from 1
    // to 2. The new texture id shows that the quad uses the new picture.
    EXPECT_EQ(label->getRenderCount(), 2u);
    EXPECT_NE(list.getQuads()[0].texture->getUniqueId(), firstId);
}

TEST_F(LabelTest, QuadCoversTheContentBoxAroundTheAnchor) {
    Scene* scene = runScene(Scene::create());
    Label* label = text("OK");
    label->setPosition(100, 200);
    scene->addChild(label);
    DrawList list;
    Director::getInstance()->buildDrawList(list);
    ASSERT_EQ(list.getQuads().size(), 1u);
    // Vertex 0 is the lower left corner and vertex 3 the upper right. The label's default anchor
    // is its centre, so each lies half the size away from the position.
    const auto& v = list.getQuads()[0].vertices;
    Size size = label->getContentSize();
    EXPECT_NEAR(v[0].position.x, 100 - size.width / 2, 0.01f);
    EXPECT_NEAR(v[0].position.y, 200 - size.height / 2, 0.01f);
    EXPECT_NEAR(v[3].position.x, 100 + size.width / 2, 0.01f);
    EXPECT_NEAR(v[3].position.y, 200 + size.height / 2, 0.01f);
}

TEST_F(LabelTest, FontFileFromTheContentFolder) {
    // The test needs this font installed on the machine: copy_file throws when the source is
    // missing.
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", contentDir() + "test.ttf");
    Label* label = Label::createWithTTF("Hello", "test.ttf", 30);
    EXPECT_FALSE(label->isSystemFont());
    EXPECT_GT(label->getContentSize().width, 30);
    // Its own metrics, not the system font's.
    EXPECT_NE(label->getLineHeight(), Label::createWithSystemFont("Hello", "Helvetica", 30)->getLineHeight());
    // Read before nothere.ttf is asked for, because that request leaves such a line in the log.
    EXPECT_FALSE(logContains("missing content"));

    Label* missing = Label::createWithTTF("Hello", "nothere.ttf", 30);
    EXPECT_TRUE(logContains("missing content: nothere.ttf"));
    // A name without a file falls back to the system font at the same size, so the widths agree.
    EXPECT_FLOAT_EQ(missing->getContentSize().width,
                    Label::createWithSystemFont("Hello", "Helvetica", 30)->getContentSize().width);
}

TEST_F(LabelTest, GameFontsOfTheContentFolderDrawJapanese) {
    for (const char* font : {"pomelle.ttf", "cry.ttf"}) {
        Label* label = Label::createWithTTF("おめでとう", font, 35);
        // Five characters must take more than three font sizes, 105 here. A font that was not
        // found would fall back to the system font and could pass this too, so the log is checked
        // after the loop.
        EXPECT_GT(label->getContentSize().width, 35 * 3) << font;
        EXPECT_TRUE(inkOf(label).any()) << font;
    }
    EXPECT_FALSE(logContains("missing content"));
}

// A browser has no system fonts: bold text there falls back to the game's regular font, thickened.
TEST_F(LabelTest, AThickenedFontDrawsHeavierStrokesThanTheSameFontPlain) {
    runScene(Scene::create());
    std::string path = FileUtils::getInstance().fullPathForFilename("pomelle.ttf");
    ASSERT_FALSE(path.empty());
    auto inkOfRun = [&](bool embolden) {
        // The two runs differ in the last field alone; file, size and text are the same.
        TextRasterizer::Font font{path, 0, 30, 0, embolden};
        // Measured with the very font it is drawn with, so the picture gets the size that this
        // setting reports.
        Size size = TextRasterizer::get().measure(font, "ステージ Stage");
        Texture2D* picture = TextRasterizer::get().draw(
            int(size.width), int(size.height), {{font, "ステージ Stage", Color4B{255, 255, 255, 255}, 0, 0}});
        SDL_Surface* s = SdlImage::surfaceOf(picture);
        int count = 0;
        for (int y = 0; y < s->h; ++y) {
            const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < s->w; ++x) {
                count += row[x * 4 + 3] > 200 ? 1 : 0;
            }
        }
        return count;
    };
    int plain = inkOfRun(false);
    EXPECT_GT(plain, 0);
    // At least a fifth more solid pixels: 1000 plain ones would ask for more than 1200. The
    // multiplication comes first because 6 / 5 in whole numbers is 1.
    EXPECT_GT(inkOfRun(true), plain * 6 / 5);
}

/// The pixels of `text` drawn with `font`, row by row without the padding; empty when it draws nothing.
std::string pixelsOf(TTF_Font* font, const std::string& text) {
    SDL_Surface* drawn =
        font ? TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
    if (!drawn) {
        return std::string();
    }
    // The size goes in front because pictures of different shape can hold the same bytes: 2 x 8
    // and 4 x 4 pixels of one colour are both 64 bytes.
    std::string pixels = std::to_string(drawn->w) + "x" + std::to_string(drawn->h) + ":";
    for (int y = 0; y < drawn->h; ++y) {
        // Padding bytes may hold leftovers that differ between two equal pictures, so only w * 4
        // bytes of a row are taken.
        pixels.append(static_cast<const char*>(drawn->pixels) + y * drawn->pitch, std::size_t(drawn->w) * 4);
    }
    SDL_FreeSurface(drawn);
    return pixels;
}

// One face serves every size, outline and thickening of its file: whatever was asked of it before,
// each setting draws as it does alone, and labels of new sizes open nothing more.
TEST_F(LabelTest, AFaceIsOpenedOnceAndDrawsEachSettingAsIfAlone) {
    const std::string path = FileUtils::getInstance().fullPathForFilename("pomelle.ttf");
    const std::string line = "耳かき Ear";
    struct Setting {
        int size;
        int outline;
        bool embolden;
    };
    const Setting settings[] = {{30, 0, false}, {50, 0, false}, {30, 2, false}, {30, 0, true}, {50, 2, true}};
    // The drawing follows getFont at once, so no request for another setting comes in between.
    auto draw = [&](const Setting& s) {
        return pixelsOf(FontCache::getInstance().getFont(path, 0, s.size, s.outline, s.embolden), line);
    };
    std::vector<std::string> alone;
    for (const Setting& s : settings) {
        alone.push_back(draw(s));
    }
    // Opens the system font before faces are counted, so the labels at the end that use it at
    // other sizes have no reason to raise the count.
    text("a", 41);
    const std::size_t open = FontCache::getInstance().getFaceCount();
    // The test before the decrement runs an unsigned index from 4 down to 0 without trouble. Going
    // backwards changes what was asked just before: the outline of 2 at size 30 first came after
    // plain 50 and now comes after the thickened 30.
    for (std::size_t i = std::size(settings); i-- > 0;) {
        SCOPED_TRACE(i);
        // Comparing inside EXPECT_TRUE keeps the raw pixel bytes out of a failure message.
        EXPECT_TRUE(draw(settings[i]) == alone[i]);
        // Ten pairs, none of them alike. Without this, a cache that ignored the settings would
        // draw the same picture each time and pass the check above.
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(alone[j] == alone[i]) << j;
        }
    }
    // Sizes 43, 37 and 45 are new here, and a changed text and an outline come on top; none of
    // them may open another face.
    text("b", 43)->setString("c");
    Label::createWithTTF("d", "pomelle.ttf", 37)->enableOutline(Color4B{0, 0, 0, 255}, 3);
    text("e", 45);
    EXPECT_EQ(FontCache::getInstance().getFaceCount(), open);
}

// A font face reads its file a piece at a time, from the content folder or (a system font) straight
// from the disk; it must draw what the same face drawn from the whole file in memory draws.
TEST_F(LabelTest, AFontReadInPiecesDrawsWhatTheWholeFileDraws) {
    FileUtils& files = FileUtils::getInstance();
    const FontFace faces[] = {{files.fullPathForFilename("pomelle.ttf"), 0},
                              {files.fullPathForFilename("cry.ttf"), 0},
                              SystemFonts::find("Helvetica"),
                              SystemFonts::find("Helvetica Bold")};
    const std::string line = "耳かきでスッキリ！ Ear 0123";
    for (const FontFace& face : faces) {
        SCOPED_TRACE(face.path);
        TTF_Font* streamed = FontCache::getInstance().getFont(face.path, face.index, 32);
        ASSERT_NE(streamed, nullptr);
        // The string has to outlive the font opened from it, since SDL_RWFromConstMem reads this
        // memory in place and makes no copy. The font is closed before the string goes out of
        // scope.
        std::string bytes;
        ASSERT_TRUE(files.readBytes(face.path, bytes));
        // The 1 hands the memory stream over to the font, so closing the font frees the stream as
        // well. The index picks the same face when a file holds several.
        TTF_Font* whole =
            TTF_OpenFontIndexRW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, 32, face.index);
        ASSERT_NE(whole, nullptr);
        std::string expected = pixelsOf(whole, line);
        TTF_CloseFont(whole);
        // pixelsOf returns an empty string when nothing could be drawn, and two empty strings
        // would count as equal below.
        EXPECT_GT(expected.size(), 1000u);
        EXPECT_TRUE(pixelsOf(streamed, line) == expected);
    }
}

// A font file that is no font, is empty, a folder, or larger than any font (a sparse file: nothing
// of it is read) opens at no size; it is logged once however many sizes ask, and a label in it
// draws nothing.
TEST_F(LabelTest, AFontThatCannotBeOpenedIsLoggedOnceAndDrawsNothing) {
    writeContent("broken.ttf", "not a font, only text");
    writeContent("empty.ttf", "");
    std::filesystem::create_directories(contentDir() + "folder.ttf");
    const std::string huge = contentDir() + "huge.ttf";
    writeContent("huge.ttf", "");
    // resize_file needs an existing file, so an empty one is written first. 300 << 20 is 314572800
    // bytes, or 300 MiB.
    std::filesystem::resize_file(huge, std::uintmax_t(300) << 20);
    struct Case {
        const char* name;
        const char* reason;
    };
    const Case cases[] = {{"broken.ttf", ""},
                          {"empty.ttf", ""},
                          {"folder.ttf", ""},
                          {"huge.ttf", "huge.ttf: larger than"},
                          {"missing.ttf", "missing.ttf: no such file"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = contentDir() + c.name;
        // The new size 40 and the repeated 30 must both fail without adding a second log line.
        for (int size : {30, 40, 30}) {
            EXPECT_EQ(FontCache::getInstance().getFont(path, 0, size), nullptr);
        }
        // The path is part of the text searched for, so the lines of the other cases are not
        // counted.
        EXPECT_EQ(logCount("font cannot be opened: " + path), 1u);
        // An empty reason means that the cause given in the log is not checked for that case.
        if (*c.reason != '\0') {
            EXPECT_TRUE(logContains(c.reason));
        }
    }
    // This file exists, so the fallback for missing names does not apply, and the label has
    // neither lines nor a picture. It leads to the path already reported above, so the count stays
    // at 1.
    Label* label = Label::createWithTTF("Hello", "broken.ttf", 30);
    EXPECT_EQ(label->getStringNumLines(), 0);
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(logCount("font cannot be opened: " + contentDir() + "broken.ttf"), 1u);
}

} // namespace

namespace {

// The game's font draws the lowest row of some glyphs one pixel below its line height, at most sizes:
// the label's picture keeps that row, hanging below the content box, which stays as the lines make it.
TEST_F(LabelTest, ABoxTooSmallShrinksTheTextRatherThanCutAWord) {
    struct Case {
        const char* text;
        float size;
        Size box;
        int lines;
    };
    const Case cases[] = {
        // "ロッ！" is one piece: at 60 it would go "ポ / ロッ / ！", three lines in a box of one.
        {"ポロッ！", 60, Size(130, 70), 1},
        // Three lines at 40 are more than the box holds: two at a smaller size.
        {"あいうえおかきくけこさしすせそ", 40, Size(200, 90), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Label* label = Label::createWithTTF(c.text, "pomelle.ttf", c.size, c.box, TextHAlignment::LEFT,
                                            TextVAlignment::CENTER);
        // Shrinking stops at half the size asked for, so 60 may go down to 30 and 40 down to 20.
        // getFontSize goes on giving the size that was set; getDrawnFontSize gives the one in use.
        EXPECT_LT(label->getDrawnFontSize(), c.size);
        EXPECT_GE(label->getDrawnFontSize(), c.size / 2);
        EXPECT_FLOAT_EQ(label->getFontSize(), c.size);
        EXPECT_EQ(label->getContentSize(), c.box);
        EXPECT_EQ(label->getStringNumLines(), c.lines);
        // Two lines in a box 90 high need a line height of 45 or less.
        EXPECT_LE(label->getLineHeight() * float(label->getStringNumLines()), c.box.height);
        std::string joined;
        for (const std::string& line : label->getLines()) {
            // Measured without the box at the size really used, so this is the line's true width.
            Label* alone = Label::createWithTTF(line, "pomelle.ttf", label->getDrawnFontSize());
            EXPECT_LE(alone->getContentSize().width, c.box.width) << line;
            EXPECT_NE(line.rfind("！", 0), 0u) << line;
            joined += line;
        }
        EXPECT_EQ(joined, c.text);
    }
    Label* fits = Label::createWithTTF("はい", "pomelle.ttf", 40, Size(200, 100));
    EXPECT_FLOAT_EQ(fits->getDrawnFontSize(), 40) << "text that fits keeps its size";
}

TEST_F(LabelTest, TextTallerThanItsBoxShowsWholeAroundTheBox) {
    Scene* scene = runScene(Scene::create());
    // Twelve large glyphs in a box two glyphs wide and one line high: even at half the size the
    // lines spill above and below.
    Label* label = Label::createWithTTF("ポロッ！ポロッ！ポロッ！", "pomelle.ttf", 60, Size(130, 70),
                                        TextHAlignment::LEFT, TextVAlignment::CENTER);
    ASSERT_GE(label->getStringNumLines(), 2);
    EXPECT_EQ(label->getContentSize(), Size(130, 70));
    label->setPosition(300, 500);
    scene->addChild(label);
    DrawList list;
    Director::getInstance()->buildDrawList(list);
    ASSERT_EQ(list.getQuads().size(), 1u);
    const auto& v = list.getQuads()[0].vertices;
    // The box covers y 465 to 535 around the position. The quad reaches past it at both ends,
    // while the content size stays that of the box.
    EXPECT_GT(v[2].position.y, 500 + 35) << "the first line rises above the box";
    EXPECT_LT(v[0].position.y, 500 - 35) << "the last line hangs below it";
    Ink ink = inkOf(label);
    // A quad unit is one texture pixel here, so this height can be held against ink rows, which
    // count from the top of the picture.
    float pictureHeight = v[2].position.y - v[0].position.y;
    EXPECT_LT(ink.minY, 20) << "the first line is drawn, not cut";
    EXPECT_GT(ink.maxY, int(pictureHeight) - 30) << "so is the last";
}

TEST_F(LabelTest, GlyphRowsBelowTheLineHeightStayInThePicture) {
    const std::string line = "gjpy耳くそ";
    std::string path = FileUtils::getInstance().fullPathForFilename("pomelle.ttf");
    ASSERT_FALSE(path.empty());
    Scene* scene = runScene(Scene::create());
    for (int size : {20, 25, 28, 30, 35, 40, 60}) {
        TTF_Font* font = FontCache::getInstance().getFont(path, 0, size, 0);
        ASSERT_NE(font, nullptr);
        SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
        ASSERT_NE(drawn, nullptr);
        // RGBA32 puts alpha in byte 3 whatever the machine's byte order, which the loop below
        // relies on. The conversion makes a second surface, so both have to be freed.
        SDL_Surface* own = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(drawn);
        int lowest = -1;
        for (int y = 0; y < own->h; ++y) {
            const auto* row = static_cast<const Uint8*>(own->pixels) + y * own->pitch;
            for (int x = 0; x < own->w; ++x) {
                // Rows are read from the top, so the last hit is the lowest row with ink. The
                // limit of 64 is the one inkOf uses, which lets the two results be compared.
                lowest = row[x * 4 + 3] > 64 ? y : lowest;
            }
        }
        SDL_FreeSurface(own);

        // The second text puts another line on top, so the same glyphs end the last of two lines.
        for (const std::string& text : {line, "あ\n" + line}) {
            Label* label = Label::createWithTTF(text, "pomelle.ttf", float(size));
            int lines = label->getStringNumLines();
            EXPECT_FLOAT_EQ(label->getContentSize().height, label->getLineHeight() * float(lines)) << size;
            float lastTop = label->getLineHeight() * float(lines - 1);
            EXPECT_EQ(inkOf(label).maxY, int(lastTop) + lowest)
                << "size " << size << ", " << lines << " lines";

            // Drawn one texture pixel per unit, the picture's top on the content box's top.
            label->setPosition(200, 300);
            scene->addChild(label);
            DrawList list;
            Director::getInstance()->buildDrawList(list);
            ASSERT_EQ(list.getQuads().size(), 1u);
            const auto& v = list.getQuads()[0].vertices;
            Size box = label->getContentSize();
            EXPECT_NEAR(v[2].position.y, 300 + box.height / 2, 0.01f) << size;
            // The quad is as high as the texture, not as the content box. With the tops level, any
            // extra row hangs out below.
            EXPECT_NEAR(v[2].position.y - v[0].position.y, float(SdlImage::surfaceOf(label->getTexture())->h),
                        0.01f)
                << size;
            // Empties the scene for the next text, whose draw list must again hold a single quad.
            label->removeFromParent();
        }
    }
}

} // namespace
