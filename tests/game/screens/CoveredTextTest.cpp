// Every text a screen shows at rest can be read: no picture drawn after a text covers its letters,
// at the four screen shapes we ship for. What covers what is read from the engine's draw list: the
// letters are a label's own opaque pixels, or the opaque pixels inside the lines our generator drew
// into a picture (a button's word, a tutorial page); a cover is an opaque pixel of a later quad at
// the same place. A picture the text sits in (an ancestor: its balloon or panel) never counts.

#include "CollectibleHair.h"
#include "DrawnFrame.h"

#include "app/AndroidKeyController.h"
#include "app/AppDelegate.h"
#include "app/AppSettings.h"
#include "app/TransScenes.h"
#include "data/Roster.h"
#include "earclean/MainLayer.h"
#include "earclean/MenuLayer.h"
#include "earclean/PainLayer.h"
#include "mk/caches/SpriteFrame.h"
#include "mk/caches/SpriteFrameCache.h"
#include "mk/caches/Texture2D.h"
#include "mk/director/Director.h"
#include "mk/nodes/Layer.h"
#include "mk/nodes/LayerColor.h"
#include "mk/nodes/Sprite.h"
#include "mk/ui/Label.h"
#include "mk/ui/ScrollView.h"
#include "mk/web/FakePageLoader.h"
#include "mk/web/WebView.h"
#include "mk_test/GameTest.h"
#include "pullout/TLayerBase.h"
#include "pullout/TMimige001.h"
#include "pullout/TMimikaki001.h"
#include "results/ListItemLayer.h"
#include "results/ListMimigeLayer.h"
#include "results/RewardLayer.h"
#include "results/RewardPage.h"
#include "settings/ConfigLayer.h"
#include "settings/WebViewPop.h"
#include "toolkit/ManualPop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A frame size in pixels. SetUp() derives the design resolution from it, so the tests here run
// once for each shape listed at the end.
struct Shape {
    int width;
    int height;
};

// Gives a test instance a readable suffix, so Shape{640, 1136} becomes "640x1136". GoogleTest
// accepts only letters, digits and underscores in such names, which is why an "x" joins the
// numbers.
std::string shapeName(const testing::TestParamInfo<Shape>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// Cuts a path after its last slash: "a/b/c.png" gives "c.png", and a path without a slash comes
// back whole. The patterns in ALLOWED are bare file names, so a texture's path has to be shortened
// before it is compared.
std::string baseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

/// Where our generator drew text into pictures: picture name to its lines' boxes (picture pixels,
/// y from the top). The generator lists them beside its stamp, two folders up from the content
/// folder it fills (which a sanitized build links to).
const std::map<std::string, std::vector<mk::Rect>>& pictureTexts() {
    // Filled on the first call and kept for the rest of the run, so iterators and references into
    // the table stay valid between calls.
    static const std::map<std::string, std::vector<mk::Rect>> table = [] {
        std::map<std::string, std::vector<mk::Rect>> boxes;
        // Links are resolved first because the two parent_path() steps below must climb from the
        // real folder, not from the place a link stands in. canonical() throws when the folder
        // does not exist.
        const std::filesystem::path content = std::filesystem::canonical(MIMI_CONTENT_DIR);
        std::ifstream in(content.parent_path().parent_path() / "content" / "picture_texts.tsv");
        EXPECT_TRUE(in.good()) << "no list of the text in pictures beside " << content;
        std::string name;
        float x, y, w, h;
        // A row is a name and four numbers separated by white space, and reading stops at the
        // first row that does not fit. A picture with several lines of text has one row per line,
        // and they gather under its name.
        while (in >> name >> x >> y >> w >> h) {
            boxes[name].push_back(mk::Rect(x, y, w, h));
        }
        // An empty table would let the words drawn into pictures pass unchecked, so it counts as a
        // failure.
        EXPECT_FALSE(boxes.empty());
        return boxes;
    }();
    return table;
}

/// The names of every picture the generator draws (sheet frames among them).
const std::vector<std::string>& pictureNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        std::ifstream in(std::string(MIMI_SOURCE_DIR) + "/tools/content/art/names.tsv");
        std::string line;
        while (std::getline(in, line)) {
            // Blank lines and lines starting with "#" are skipped. The name is the part before the
            // first tab; without a tab, find() gives npos and the whole line is taken.
            if (!line.empty() && line[0] != '#') {
                all.push_back(line.substr(0, line.find('\t')));
            }
        }
        EXPECT_FALSE(all.empty()) << "no names.tsv";
        return all;
    }();
    return names;
}

/// What the screens show now, by name: each loaded sheet frame's picture name.
class PictureNames {
public:
    // Takes a snapshot of the frames loaded at this moment. Build a new object after a screen
    // change, as coveredTexts() does on each call, or frames loaded since then will go by their
    // sheet's file name.
    PictureNames() {
        const mk::SpriteFrameCache& cache = mk::SpriteFrameCache::getInstance();
        for (const std::string& name : pictureNames()) {
            if (cache.hasDecodedSpriteFrame(name)) {
                // Keyed by the frame's address, because a sprite can tell which frame it shows but
                // is asked here for no name.
                frames_[cache.getSpriteFrameByName(name)] = name;
            }
        }
    }
    /// The name of the picture `node` shows: its file's, or its sheet frame's; else empty.
    std::string of(const mk::Node* node) const {
        // A null node fails the cast as well, so it yields the empty name just like a node that is
        // no sprite.
        auto* sprite = dynamic_cast<const mk::Sprite*>(node);
        if (!sprite || !sprite->getTexture()) {
            return "";
        }
        // A sprite without a frame, or with one the snapshot does not know, falls through to its
        // texture's file name.
        auto it = frames_.find(sprite->getSpriteFrame());
        return it != frames_.end() ? it->second : baseName(sprite->getTexture()->getPath());
    }
    /// Where that picture starts in its texture (texture pixels, y from the top).
    static mk::Vec2 originOf(const mk::Node* node) {
        // A picture in a sheet starts at its frame's corner; a sprite without a frame gets the
        // default origin, as does a node that is no sprite.
        auto* sprite = dynamic_cast<const mk::Sprite*>(node);
        const mk::SpriteFrame* frame = sprite ? sprite->getSpriteFrame() : nullptr;
        return frame ? frame->getRect().origin : mk::Vec2();
    }

private:
    // The frame pointers are keys for comparison only: they are not owned here and not
    // dereferenced.
    std::map<const mk::SpriteFrame*, std::string> frames_;
};

// Walks up from the parent of `of`, so a node is not its own ancestor. Null on either side gives
// false, which lets callers pass a quad's missing source.
bool isAncestor(const mk::Node* node, const mk::Node* of) {
    for (const mk::Node* n = of ? of->getParent() : nullptr; n; n = n->getParent()) {
        if (n == node) {
            return true;
        }
    }
    return false;
}

// Like isAncestor() with the arguments turned round, but the root itself counts as inside.
bool isWithin(const mk::Node* node, const mk::Node* root) {
    return node == root || isAncestor(root, node);
}

// Builds the wording for failure messages, for example: label "OK" (tag 5 in tag 1). A null node
// is accepted and reads: a solid quad (tag -1).
std::string describe(const mk::Node* node, const PictureNames& names) {
    std::ostringstream out;
    if (auto* label = dynamic_cast<const mk::Label*>(node)) {
        out << "label \"" << label->getString() << "\"";
    } else if (dynamic_cast<const mk::Sprite*>(node)) {
        out << "picture " << names.of(node);
    } else {
        out << "a solid quad";
    }
    out << " (tag " << (node ? node->getTag() : -1);
    if (node && node->getParent()) {
        out << " in tag " << node->getParent()->getTag();
    }
    out << ")";
    return out.str();
}

/// A label's text or a picture's name.
std::string nameOf(const mk::Node* node, const PictureNames& names) {
    // A node that is neither a label nor a sprite with a texture gets the empty name, which
    // matches none of the patterns in ALLOWED.
    auto* label = dynamic_cast<const mk::Label*>(node);
    return label ? label->getString() : names.of(node);
}

/// A cover the game allows: the covered text and its cover, each a label's text or a picture's
/// name, as patterns.
struct Allowed {
    // Pattern for the whole name, not a part of it, since isAllowed() uses regex_match. Dots of
    // file names therefore need their backslash.
    const char* text;
    // Also matched against the whole name. Where a label's text may hold line breaks the pattern
    // uses [\s\S], because a plain dot does not match a line break.
    const char* cover;
    // For the reader of the table only; no check uses it. Every entry should say why its cover is
    // acceptable.
    const char* why;
};

// Each with the reason it is right, or the fault it stands for until it is mended.
const std::vector<Allowed> ALLOWED = {
    {R"(s_mimige\d{6}w\.png)", R"(s_mimige\d{6}\.png)",
     "a caught hair's card stands over its silhouette's question mark, which it replaces"},
    {R"(btn_reward0[12]\.png)", R"(lock_reward01\.png|[\s\S]*全部集めたら解放)",
     "a locked reward's button lies under its lock and the lock's text, on purpose"},
};

// Both patterns of one and the same entry must match: a text from one entry and a cover from
// another are not enough. A solid quad has no name, so it is never allowed as a cover and has to
// be an ancestor to be ignored.
bool isAllowed(const mk::Node* text, const mk::Node* cover, const PictureNames& names) {
    const std::string textName = nameOf(text, names);
    const std::string coverName = nameOf(cover, names);
    return std::any_of(ALLOWED.begin(), ALLOWED.end(), [&](const Allowed& a) {
        return std::regex_match(textName, std::regex(a.text)) &&
               std::regex_match(coverName, std::regex(a.cover));
    });
}

// Each test brings a screen to rest and calls expectReadable(), which compares the letters of
// every text quad with the quads drawn after it. The helpers below handle the waiting, the walk
// through pages and the saved state the screens start from.
class CoveredTextTest : public mk_test::GameTest, public testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // A failed ASSERT in the base SetUp() only leaves that function, so it has to be looked
        // for here before the director is used.
        if (HasFatalFailure()) {
            return;
        }
        mk::Director* director = mk::Director::getInstance();
        const Shape shape = GetParam();
        // The design resolution is chosen from the same width and height as the frame, so the two
        // calls must change together.
        director->setFrameSize(float(shape.width), float(shape.height));
        const auto design = AppDelegate::chooseDesignResolution(float(shape.width), float(shape.height));
        director->setDesignResolutionSize(design.size.width, design.size.height, design.policy);
        // Marks the three tutorials as seen, so that none opens over the screen under test.
        // EveryTutorialPage clears these marks one at a time.
        for (int bit = 0; bit < 3; ++bit) {
            gdm()->setShowManual(bit, true);
        }
        gdm()->setCharaShow(false);
        // Gives tests a running scene from the start; the information page's test hangs its own
        // layer in it.
        runScene(mk::Scene::create());
    }

    // The screen is taken to be the first child of the running scene. The result is null when no
    // scene runs or the scene is empty, so it is checked before use.
    mk::Node* screen() const {
        mk::Scene* scene = mk::Director::getInstance()->getRunningScene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
    }

    /// Every text under `root` whose letters a later picture covers, as one line each: the labels,
    /// and the lines drawn into pictures.
    std::vector<std::string> coveredTexts(const mk::Node* root) const {
        // Quads come in draw order, so only those after quad i can lie on top of it. The root
        // limits which texts are examined, not which covers count: a later quad from anywhere in
        // the scene is reported.
        const DrawnFrame frame;
        const auto& quads = frame.quads();
        const PictureNames names;
        std::vector<std::string> found;
        for (std::size_t i = 0; i < quads.size(); ++i) {
            const mk::Node* source = quads[i].source;
            // Quads with no node behind them cannot be text, yet they still take part as covers in
            // the inner loop.
            if (!source || !isWithin(source, root)) {
                continue;
            }
            const std::vector<mk::Vec2> letters = onScreen(lettersOf(frame, i, names));
            // Keeps the report to one line per text quad and cover, even if the cover draws
            // several quads. The count in that line comes from the first of its quads that hides a
            // letter.
            std::set<const mk::Node*> reported;
            for (std::size_t j = i + 1; j < quads.size() && !letters.empty(); ++j) {
                const mk::Node* cover = quads[j].source;
                // A node's own later quads and those of its ancestors do not count. The cheap
                // tests come first, and the regular expressions in isAllowed() run only for what
                // is left.
                if (cover == source || isAncestor(cover, source) || reported.count(cover) ||
                    isAllowed(source, cover, names)) {
                    continue;
                }
                int covered = 0;
                for (const mk::Vec2& p : letters) {
                    // Adds one for each letter point where the later quad's alpha is above the
                    // threshold. A fainter quad, such as a light shade, leaves the text readable
                    // and adds nothing.
                    covered += frame.alphaAt(j, p) > DrawnFrame::OPAQUE;
                }
                // One hidden point is enough to fail; there is no tolerance for slight overlaps.
                if (covered > 0) {
                    reported.insert(cover);
                    std::ostringstream line;
                    line << describe(source, names) << ": " << covered << " of " << letters.size()
                         << " letter points under " << describe(cover, names);
                    found.push_back(line.str());
                }
            }
        }
        return found;
    }

    /// The letters quad `i` draws: a label's opaque pixels, or those in a picture's text lines.
    static std::vector<mk::Vec2> lettersOf(const DrawnFrame& frame, std::size_t i,
                                           const PictureNames& names) {
        const mk::Node* source = frame.quads()[i].source;
        if (auto* label = dynamic_cast<const mk::Label*>(source)) {
            // A label with no string has no letters, whatever its quad may draw.
            return label->getString().empty() ? std::vector<mk::Vec2>() : frame.opaquePoints(i);
        }
        // Pictures without listed text end here. So do solid quads: their name is empty, and the
        // table cannot hold an empty key because reading with >> never yields one.
        auto lines = pictureTexts().find(names.of(source));
        if (lines == pictureTexts().end()) {
            return {};
        }
        // The listed boxes count from the picture's corner, while the lookup needs texture pixels.
        // For a frame starting at (100, 40), a box at (8, 5) is therefore searched at (108, 45).
        const mk::Vec2 origin = PictureNames::originOf(source);
        std::vector<mk::Vec2> letters;
        for (const mk::Rect& box : lines->second) {
            const std::vector<mk::Vec2> line =
                frame.opaquePointsIn(i, mk::Rect(origin + box.origin, box.size));
            letters.insert(letters.end(), line.begin(), line.end());
        }
        return letters;
    }

    /// The points a player can see: inside the visible part of the screen.
    static std::vector<mk::Vec2> onScreen(const std::vector<mk::Vec2>& points) {
        // The design resolution can be larger than what the frame shows. Letters cropped away are
        // dropped, so a cover out there is not reported.
        mk::Director* director = mk::Director::getInstance();
        const mk::Rect visible(director->getVisibleOrigin(), director->getVisibleSize());
        std::vector<mk::Vec2> seen;
        std::copy_if(points.begin(), points.end(), std::back_inserter(seen),
                     [&visible](const mk::Vec2& p) { return visible.containsPoint(p); });
        return seen;
    }

    // With no root given, or a null one, the whole current screen is examined. Comparing with an
    // empty list, instead of testing for emptiness, makes a failure print every covered text, and
    // the trace adds the state it happened in.
    void expectReadable(const std::string& state, const mk::Node* root = nullptr) {
        SCOPED_TRACE(state);
        const mk::Node* within = root ? root : screen();
        ASSERT_NE(within, nullptr);
        EXPECT_EQ(coveredTexts(within), std::vector<std::string>());
    }

    // Applies the change and then lets game time pass, so that transitions and entry animations
    // are over before anything is judged. A screen that takes longer to come to rest needs a
    // larger settle time.
    void go(const std::function<void()>& change, float settle = 4.0f) {
        change();
        runSeconds(settle);
    }

    // Null whenever another screen is showing; enterMain() asserts that it is not.
    MainLayer* mainLayer() const { return dynamic_cast<MainLayer*>(screen()); }

    /// Reads every page of an open tutorial, turning on with its right arrow.
    void readEveryPage(ManualPop* manual, const std::string& name) {
        // Pages count from 1, and the tutorial must be on its first page at the call. The number
        // is asserted on each round, which also proves that the previous tap turned the page. The
        // last page is not tapped on, so the tutorial stays open there.
        for (int page = 1; page <= manual->getPageCount(); ++page) {
            ASSERT_EQ(manual->getPageNo(), page);
            expectReadable(name + ", page " + std::to_string(page), manual);
            if (page < manual->getPageCount()) {
                tapOn(manual->getPopup()->getChildByTag(ManualPop::TAG_RIGHT));
                runSeconds(0.5);
            }
        }
    }

    /// Some pieces and hairs owned on every page, every area open: owned captions and locked ones.
    void ownSomeOfEverything() {
        // Each stage gets three pieces and one hair in each of its two areas. The gaps between the
        // chosen bits matter: they leave locked captions next to owned ones, so both kinds are on
        // the page to be read.
        for (int stage = 1; stage <= Roster::MEMBER_COUNT; ++stage) {
            gdm()->setStageUnlock(stage, true);
            gdm()->setItemUnlock(stage, 11);
            for (int area = 1; area <= 2; ++area) {
                for (int bit : {0, 2, 5}) {
                    gdm()->setItemGet(stage, area, bit, true);
                }
                gdm()->setMimigeGet(stage, area, 1, true);
            }
        }
    }

    /// A full-screen picture leaves no part of the screen uncovered.
    void expectFilled(const std::string& state) {
        // Call this only while the rewards screen shows a picture. It first checks that the
        // picture and its backing together cover the visible area, then that the words in the
        // picture are not cropped by the screen's edge.
        SCOPED_TRACE(state);
        const DrawnFrame frame;
        const mk::Vec2 origin = mk::Director::getInstance()->getVisibleOrigin();
        const mk::Size size = mk::Director::getInstance()->getVisibleSize();
        std::vector<mk::Vec2> grid;
        // Samples a point every 24 units, starting one unit inside the edge. A visible width of
        // 640 gives the columns 1, 25 and so on up to 625, which makes 27.
        for (float y = 1; y < size.height; y += 24) {
            for (float x = 1; x < size.width; x += 24) {
                grid.push_back(origin + mk::Vec2(x, y));
            }
        }
        const auto* rewards = dynamic_cast<RewardLayer*>(screen());
        const mk::Node* picture = rewards->getChildByTag(RewardLayer::TAG_PICTURE);
        const mk::Node* back = rewards->getChildByTag(RewardLayer::TAG_PICTURE_BACK);
        // Only the picture and its backing may count as covers. Without this filter, another node
        // drawn over a gap would hide it from the test.
        const int covered = frame.hidden(
            std::size_t(-1), grid, [picture, back](const mk::Node* n) { return n == picture || n == back; });
        EXPECT_EQ(covered, int(grid.size())) << "the page behind shows through";
        const std::size_t i = frame.quadOf(picture);
        // Makes sure the picture was drawn at all before its index is used.
        ASSERT_LT(i, frame.quads().size());
        const std::vector<mk::Vec2> letters = lettersOf(frame, i, PictureNames());
        // onScreen() drops points outside the visible area, so equal counts mean that no letter
        // was lost. A picture without listed text compares 0 with 0 and passes.
        EXPECT_EQ(onScreen(letters).size(), letters.size()) << "its words run off the screen";
    }

    // Pain and time are set before the scene is opened, so that it starts from them. The fixed
    // time keeps the screen the same on every run, and the long wait lets the opening finish.
    void enterMain(int pain) {
        gdm()->setMimiPain(pain);
        gdm()->setTime(int(START_EPOCH));
        go([this] { gts()->toMainScene(); }, 9.0f);
        ASSERT_NE(mainLayer(), nullptr);
    }
};

TEST_P(CoveredTextTest, TheMainGameAtEachPain) {
    // Both ends of the scale and a value between them.
    for (int pain : {0, 30, 100}) {
        enterMain(pain);
        expectReadable("main game, pain " + std::to_string(pain));
    }
}

TEST_P(CoveredTextTest, TheMainGamesMenusAndQuestion) {
    enterMain(30);
    // An open menu's shade dims the game behind it on purpose: what must read is the menu and the
    // buttons and balloons that come with it.
    using Menu = std::tuple<const char*, int, int, int>;
    for (auto [name, tab, close, balloon] :
         {Menu{"main menu", MainLayer::TAG_MENU_TAB, MainLayer::TAG_MENU_CLOSE,
               MainLayer::TAG_MENU_CLOSE_BALLOON},
          Menu{"stage menu", MainLayer::TAG_STAGE_TAB, MainLayer::TAG_STAGE_CLOSE,
               MainLayer::TAG_STAGE_CLOSE_BALLOON}}) {
        // The copies in the capture lists are needed because structured bindings cannot be
        // captured by name before C++20.
        go([this, tab = tab] { tapOn(mainLayer()->getChildByTag(tab)); }, 3.0f);
        ASSERT_TRUE(mainLayer()->getMenu()->isOpen()) << name;
        expectReadable(name, mainLayer()->getMenu());
        // These widgets are children of the main layer, not of the menu, so the check above does
        // not reach them.
        for (int widget : {close, balloon, int(MainLayer::TAG_OFFICIAL)}) {
            expectReadable(std::string(name) + ", tag " + std::to_string(widget),
                           mainLayer()->getChildByTag(widget));
        }
        go([this, close = close] { tapOn(mainLayer()->getChildByTag(close)); }, 3.0f);
        // The menu has to be closed again, or the next round would tap a tab with a menu still
        // open.
        ASSERT_FALSE(mainLayer()->getMenu()->isOpen()) << name;
    }
    // The cure icon answers at pain 100 only; the pain tutorial has been seen.
    gdm()->setCureItemCount(3);
    gdm()->setShowManual(2, true);
    enterMain(100);
    go([this] { tapOn(mainLayer()->getPainLayer()->getChildByTag(PainLayer::TAG_CURE_ICON)); }, 1.5f);
    ASSERT_NE(mainLayer()->getChildByTag(MainLayer::TAG_USE_ITEM), nullptr);
    expectReadable("the cure item's popup", mainLayer()->getChildByTag(MainLayer::TAG_USE_ITEM));
    // Enters the main game afresh, which leaves the cure item's popup behind.
    enterMain(30);
    AndroidKeyController* keys = nullptr;
    // The controller is found by its type, and the first match is kept. It serves as the root
    // below, so only texts under it are judged.
    for (mk::Node* child : mainLayer()->getChildren()) {
        keys = keys ? keys : dynamic_cast<AndroidKeyController*>(child);
    }
    ASSERT_NE(keys, nullptr);
    go([] {}, 0.1f);
    backKey();
    runSeconds(1.0f);
    expectReadable("the back key's question", keys);
}

TEST_P(CoveredTextTest, TheOtherScreens) {
    go([this] { gts()->initMainScene(); }, 1.0f);
    go([this] { gts()->toConfigScene(); });
    expectReadable("settings");
    if (auto* config = dynamic_cast<ConfigLayer*>(screen())) {
        go([config] { config->showCreditPop(); }, 1.5f);
        expectReadable("credits", config->getChildByTag(ConfigLayer::TAG_CREDIT_POP));
    }
    go([this] { gts()->toListItemScene(); });
    expectReadable("ear-wax collection");
    go([this] { gts()->toListMimigeScene(); });
    expectReadable("ear-hair collection");
    go([this] { gts()->toRewardScene(); });
    expectReadable("rewards");
    for (int kind : {0, 1, 3}) {
        go([this, kind] { gts()->toSccessScene(kind, 0); });
        expectReadable("result, prize kind " + std::to_string(kind));
    }
}

TEST_P(CoveredTextTest, TheInformationPageAtItsTopAndScrolledToItsEnd) {
    // The page is tested with its real content: the file is read byte for byte and handed to the
    // fake loader as the answer for the configured address. That answer must be in place before
    // the popup starts loading.
    std::ifstream file(std::string(MIMI_CONTENT_DIR) + "/info.html", std::ios::binary);
    std::stringstream shipped;
    shipped << file.rdbuf();
    ASSERT_FALSE(shipped.str().empty());
    mk::PageLoader::useFake().answer(AppSettings::load().infoPageAddress(), shipped.str());
    // Nothing is drawn after the popup at start-up, so what lies below it does not matter here.
    auto* below = mk::Layer::create();
    mk::Director::getInstance()->getRunningScene()->addChild(below);
    auto* popup = WebViewPop::create();
    below->addChild(popup, 1000, 5);
    popup->startShowAfterLoading();
    go([] {}, 2.0f);
    mk::WebView* web = popup->getWebView();
    ASSERT_TRUE(web && web->isVisible());
    expectReadable("the information page", popup);
    // The point is given in the web view's own space and converted, so the drags land on the page
    // at each screen shape.
    const mk::Vec2 middle = web->convertToWorldSpace(mk::Vec2(295, 325));
    // Drags 300 units at a time until the end is reached, at most 20 times. The limit turns a page
    // that does not scroll into a failed assertion below instead of an endless loop.
    for (int k = 0; k < 20 && web->getScrollView()->getScrolledPercentVertical() < 100; ++k) {
        drag(middle.x, middle.y - 150, middle.x, middle.y + 150, 0.3);
    }
    ASSERT_EQ(web->getScrollView()->getScrolledPercentVertical(), 100.0f);
    expectReadable("the information page scrolled to its end", popup);
}

TEST_P(CoveredTextTest, ThePullOutOfEachStage) {
    go([this] { gts()->initMainScene(); }, 1.0f);
    for (int stage = 1; stage <= 7; ++stage) {
        // The stage is chosen before the scene opens, and the scene is opened anew for each one.
        gdm()->setStageNum(stage);
        go([this] { gts()->toTreasureScene(); }, 3.0f);
        expectReadable("pull-out of stage " + std::to_string(stage));
    }
}

TEST_P(CoveredTextTest, EveryTutorialPage) {
    // Takes back the mark set in SetUp(), so that the tutorial opens together with the main game.
    gdm()->setShowManual(0, false);
    enterMain(30);
    auto* manual = mainLayer()->getChildByTag<ManualPop>(MainLayer::TAG_MANUAL);
    ASSERT_NE(manual, nullptr);
    readEveryPage(manual, "the first game's tutorial");
    // The pain tutorial opens when the pain reaches its top.
    gdm()->setShowManual(2, false);
    enterMain(100);
    manual = mainLayer()->getChildByTag<ManualPop>(MainLayer::TAG_MANUAL);
    ASSERT_NE(manual, nullptr);
    // Tutorial numbers run one ahead of the marks: clearing mark 2 opens number 3. The check makes
    // sure the first tutorial is not simply read again.
    ASSERT_EQ(manual->getManualNo(), 3);
    readEveryPage(manual, "the pain tutorial");

    // The remaining mark belongs to the pull-out screen, whose tutorial hangs in the course layer
    // and not in the main layer.
    gdm()->setShowManual(1, false);
    go([this] { gts()->toTreasureScene(); }, 3.0f);
    auto* course = dynamic_cast<TLayerBase*>(screen());
    ASSERT_NE(course, nullptr);
    manual = course->getChildByTag<ManualPop>(TLayerBase::TAG_MANUAL);
    ASSERT_NE(manual, nullptr);
    readEveryPage(manual, "the pull-out's tutorial");
}

TEST_P(CoveredTextTest, EveryCollectionPage) {
    // Comes before the screens are opened, so they are built with the owned items in place.
    ownSomeOfEverything();
    go([this] { gts()->initMainScene(); }, 1.0f);
    go([this] { gts()->toListItemScene(); });
    auto* wax = dynamic_cast<ListItemLayer*>(screen());
    ASSERT_NE(wax, nullptr);
    // Each member has two pages, one per area. The member and area in the message are asked from
    // the layer, so a failure names the page really showing.
    for (int page = 0; page < Roster::MEMBER_COUNT * 2; ++page) {
        expectReadable("ear-wax collection, member " + std::to_string(wax->getPageStage()) + " area " +
                       std::to_string(wax->getPageArea()));
        tapOn(wax->getChildByTag(ListItemLayer::TAG_RIGHT));
        runSeconds(2.0);
    }
    go([this] { gts()->toListMimigeScene(); });
    auto* hair = dynamic_cast<ListMimigeLayer*>(screen());
    ASSERT_NE(hair, nullptr);
    for (int page = 0; page < Roster::MEMBER_COUNT; ++page) {
        expectReadable("ear-hair collection, member " + std::to_string(hair->getPageStage()));
        tapOn(hair->getChildByTag(ListMimigeLayer::TAG_RIGHT));
        runSeconds(3.0);
    }
}

TEST_P(CoveredTextTest, EveryRewardPageAndPicture) {
    go([this] { gts()->initMainScene(); }, 1.0f);
    go([this] { gts()->toRewardScene(); });
    auto* rewards = dynamic_cast<RewardLayer*>(screen());
    ASSERT_NE(rewards, nullptr);
    // replacePage() at the end of the round moves forward, and the assertion at the top confirms
    // that it went on by exactly one page.
    for (int page = 1; page <= RewardPage::ALL_MEMBERS_PAGE; ++page) {
        ASSERT_EQ(rewards->getPageNo(), page);
        expectReadable("rewards, page " + std::to_string(page));
        for (int reward = 1; reward <= 2; ++reward) {
            const std::string name = "reward " + std::to_string(page) + "." + std::to_string(reward);
            rewards->showImageBack(page, reward);
            rewards->showImage(page, reward);
            // A frame has to run after each picture change before the new draw list is examined.
            runFrames(1);
            expectFilled(name + ", first picture");
            rewards->replaceImage(page, reward);
            runFrames(1);
            expectFilled(name + ", second picture");
            // The picture fills the screen, so it must go before the next reward is shown and
            // before the next page's texts are read.
            rewards->removeImage();
        }
        go([rewards] { rewards->replacePage(true); }, 1.5f);
    }
}

TEST_P(CoveredTextTest, APullOutWithACollectibleHairAndACaughtOne) {
    go([this] { gts()->initMainScene(); }, 1.0f);
    for (int stage = 1; stage <= Roster::MEMBER_COUNT; ++stage) {
        gdm()->setStageNum(stage);
        go([this] { gts()->toTreasureScene(); }, 3.0f);
        auto* course = dynamic_cast<TLayerBase*>(screen());
        ASSERT_NE(course, nullptr);
        // One sweeping over the pick's head, where a player meets it first.
        TMimige001* hair = collectibleHair(0);
        mk::Node* balloon = hair->getChildByTag(TMimige001::TAG_FUKIDASI);
        // Sprite and balloon move by the same vector, which keeps the balloon in its place beside
        // the hair. With the sprite at (50, 500) the shift is (150, 260), and a balloon at (90,
        // 600) goes to (240, 860).
        const mk::Vec2 shift = mk::Vec2(200, 760) - hair->getMimigeSprite()->getPosition();
        // The cast gives both list elements one pointer type, which a braced list in a range-for
        // needs.
        for (mk::Node* node : {static_cast<mk::Node*>(hair->getMimigeSprite()), balloon}) {
            // Running actions would carry the two away from the chosen spot during the wait below.
            node->stopAllActions();
            node->setPosition(node->getPosition() + shift);
        }
        course->getGeLayer()->addChild(hair, TLayerBase::Z_MIMIGE);
        course->getMimikaki()->replaceKatamari(1);
        runSeconds(1.2f);
        expectReadable("pull-out of stage " + std::to_string(stage) + " with hairs");
    }
}

TEST_P(CoveredTextTest, TheLoveLoveMarkStandsClearOfTheCarNumber) {
    go([this] { gts()->initMainScene(); }, 1.0f);
    go([this] { gts()->toListItemScene(); });
    auto* list = dynamic_cast<ListItemLayer*>(screen());
    ASSERT_NE(list, nullptr);
    tapOn(list->getChildByTag(ListItemLayer::TAG_RIGHT));
    runSeconds(2.0);
    // Confirms that the tap turned from the first area's page to the second, where the distance is
    // measured.
    ASSERT_EQ(list->getPageArea(), 2);
    const DrawnFrame frame;
    // Boxes around the opaque pixels are compared, not node sizes, because transparent margins
    // would distort the gap.
    const mk::Rect car = frame.opaqueBox(list->getChildByTag(ListItemLayer::TAG_CAR));
    const mk::Rect mark = frame.opaqueBox(list->getChildByTag(ListItemLayer::TAG_LOVELOVE));
    // A box without height would mean nothing was drawn, and the gap computed from it would say
    // nothing.
    ASSERT_GT(car.size.height, 0.0f);
    ASSERT_GT(mark.size.height, 0.0f);
    // The gap runs from the mark's top edge up to the lowest opaque pixel of the car number. With
    // the number ending at 500, a mark reaching 494 passes and one reaching 495 fails.
    EXPECT_GE(car.getMinY() - mark.getMaxY(), 6.0f) << "letters of the car number end at " << car.getMinY()
                                                    << ", the mark below reaches " << mark.getMaxY();
}

// Runs each test above at each of these sizes, with names such as
// Shapes/CoveredTextTest.TheOtherScreens/768x1024. Adding a Shape here is enough to cover another
// screen.
INSTANTIATE_TEST_SUITE_P(Shapes, CoveredTextTest,
                         testing::Values(Shape{640, 1136}, Shape{768, 1024}, Shape{1080, 1920},
                                         Shape{1125, 2436}),
                         shapeName);

} // namespace
