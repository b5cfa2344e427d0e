// Every text a screen shows at rest can be read: no picture drawn after a label covers its letters,
// at the four screen shapes we ship for. What covers what is read from the engine's draw list: the
// letters are the label's own opaque pixels, a cover is an opaque pixel of a later quad at the same
// place. A picture the label sits in (an ancestor: its balloon or panel) never counts.

#include "app/AndroidKeyController.h"
#include "app/AppDelegate.h"
#include "app/TransScenes.h"
#include "earclean/MainLayer.h"
#include "mk/director/Director.h"
#include "mk/director/DrawList.h"
#include "mk/nodes/LayerColor.h"
#include "mk/nodes/Sprite.h"
#include "mk/ui/Label.h"
#include "mk_test/GameTest.h"
#include "settings/ConfigLayer.h"
#include "sdl/SdlImage.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Shape {
    int width;
    int height;
};

std::string shapeName(const testing::TestParamInfo<Shape>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// Alpha above this is opaque: the letters' own edges and a balloon's soft shadow do not count.
constexpr int OPAQUE = 128;
// Letters are sampled every few texels: enough to find a cover of one stroke's width.
constexpr int STEP = 2;

/// Where a point of a quad lies in its own axes: (0, 0) bottom left, (1, 1) top right.
std::optional<mk::Vec2> quadCoordinates(const mk::DrawQuad& quad, const mk::Vec2& p) {
    const mk::Vec2 o = quad.vertices[0].position;
    const mk::Vec2 e1 = quad.vertices[1].position - o;
    const mk::Vec2 e2 = quad.vertices[2].position - o;
    const float det = e1.x * e2.y - e1.y * e2.x;
    if (std::fabs(det) < 1e-6f) {
        return std::nullopt;
    }
    const mk::Vec2 d = p - o;
    return mk::Vec2((d.x * e2.y - d.y * e2.x) / det, (e1.x * d.y - e1.y * d.x) / det);
}

int texelAlpha(const mk::Texture2D& texture, float u, float v) {
    SDL_Surface* s = mk::SdlImage::surfaceOf(&texture);
    const int x = std::min(s->w - 1, std::max(0, int(u * s->w)));
    const int y = std::min(s->h - 1, std::max(0, int(v * s->h)));
    return static_cast<const std::uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3];
}

/// The alpha a quad draws at world point `p` (0 outside it or its clip).
int alphaAt(const mk::DrawQuad& quad, const mk::Vec2& p) {
    if (quad.clipped && !quad.clip.containsPoint(p)) {
        return 0;
    }
    std::optional<mk::Vec2> at = quadCoordinates(quad, p);
    if (!at || at->x < 0 || at->x > 1 || at->y < 0 || at->y > 1) {
        return 0;
    }
    if (!quad.texture) {
        return quad.color.a;
    }
    const mk::Vec2 t0 = quad.vertices[0].texCoord;
    const mk::Vec2 t1 = quad.vertices[1].texCoord;
    const mk::Vec2 t2 = quad.vertices[2].texCoord;
    const mk::Vec2 t = t0 + (t1 - t0) * at->x + (t2 - t0) * at->y;
    return texelAlpha(*quad.texture, t.x, t.y) * quad.color.a / 255;
}

/// The world points of a label quad's opaque letter pixels.
std::vector<mk::Vec2> letterPoints(const mk::DrawQuad& quad) {
    std::vector<mk::Vec2> points;
    if (!quad.texture || quad.color.a < OPAQUE) {
        return points;
    }
    const int w = quad.texture->getPixelsWide();
    const int h = quad.texture->getPixelsHigh();
    const mk::Vec2 o = quad.vertices[0].position;
    const mk::Vec2 e1 = quad.vertices[1].position - o;
    const mk::Vec2 e2 = quad.vertices[2].position - o;
    const mk::Vec2 t0 = quad.vertices[0].texCoord;
    const mk::Vec2 t1 = quad.vertices[1].texCoord;
    const mk::Vec2 t2 = quad.vertices[2].texCoord;
    for (int y = 0; y < h; y += STEP) {
        for (int x = 0; x < w; x += STEP) {
            const float u = (x + 0.5f) / w;
            const float v = (y + 0.5f) / h;
            if (texelAlpha(*quad.texture, u, v) <= OPAQUE) {
                continue;
            }
            const float a = (t1.x - t0.x) != 0 ? (u - t0.x) / (t1.x - t0.x) : 0;
            const float b = (t2.y - t0.y) != 0 ? (v - t0.y) / (t2.y - t0.y) : 0;
            if (a < 0 || a > 1 || b < 0 || b > 1) {
                continue;
            }
            const mk::Vec2 p = o + e1 * a + e2 * b;
            if (!quad.clipped || quad.clip.containsPoint(p)) {
                points.push_back(p);
            }
        }
    }
    return points;
}

bool isAncestor(const mk::Node* node, const mk::Node* of) {
    for (const mk::Node* n = of ? of->getParent() : nullptr; n; n = n->getParent()) {
        if (n == node) {
            return true;
        }
    }
    return false;
}

bool isWithin(const mk::Node* node, const mk::Node* root) {
    return node == root || isAncestor(root, node);
}

std::string describe(const mk::Node* node) {
    std::ostringstream out;
    if (auto* label = dynamic_cast<const mk::Label*>(node)) {
        out << "label \"" << label->getString() << "\"";
    } else if (auto* sprite = dynamic_cast<const mk::Sprite*>(node)) {
        out << "picture " << (sprite->getTexture() ? sprite->getTexture()->getPath() : std::string("?"));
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

/// A cover the game allows, named by the label's text and the covering picture's file name.
struct Allowed {
    std::string text;
    std::string picture;
    const char* why;
};

// Each with the reason it is right, or the fault it stands for until it is mended.
const std::vector<Allowed> ALLOWED = {};

bool isAllowed(const mk::Node* label, const mk::Node* cover) {
    auto* text = dynamic_cast<const mk::Label*>(label);
    auto* sprite = dynamic_cast<const mk::Sprite*>(cover);
    for (const Allowed& a : ALLOWED) {
        if (!text || text->getString() != a.text) {
            continue;
        }
        if (sprite && sprite->getTexture() &&
            sprite->getTexture()->getPath().find(a.picture) != std::string::npos) {
            return true;
        }
    }
    return false;
}

class CoveredTextTest : public mk_test::GameTest, public testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        mk::Director* director = mk::Director::getInstance();
        const Shape shape = GetParam();
        director->setFrameSize(float(shape.width), float(shape.height));
        const auto design = AppDelegate::chooseDesignResolution(float(shape.width), float(shape.height));
        director->setDesignResolutionSize(design.size.width, design.size.height, design.policy);
        for (int bit = 0; bit < 3; ++bit) {
            gdm()->setShowManual(bit, true);
        }
        gdm()->setCharaShow(false);
        runScene(mk::Scene::create());
    }

    mk::Node* screen() const {
        mk::Scene* scene = mk::Director::getInstance()->getRunningScene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
    }

    /// Every label under `root` whose letters a later picture covers, as one line each.
    std::vector<std::string> coveredTexts(const mk::Node* root) const {
        mk::DrawList list;
        mk::Director::getInstance()->buildDrawList(list);
        const auto& quads = list.getQuads();
        std::vector<std::string> found;
        for (std::size_t i = 0; i < quads.size(); ++i) {
            auto* label = dynamic_cast<const mk::Label*>(quads[i].source);
            if (!label || !isWithin(label, root) || label->getString().empty()) {
                continue;
            }
            const std::vector<mk::Vec2> letters = letterPoints(quads[i]);
            std::set<const mk::Node*> reported;
            for (std::size_t j = i + 1; j < quads.size(); ++j) {
                const mk::Node* cover = quads[j].source;
                if (isAncestor(cover, label) || reported.count(cover) || isAllowed(label, cover)) {
                    continue;
                }
                int covered = 0;
                for (const mk::Vec2& p : letters) {
                    covered += alphaAt(quads[j], p) > OPAQUE;
                }
                if (covered > 0) {
                    reported.insert(cover);
                    std::ostringstream line;
                    line << describe(label) << ": " << covered << " of " << letters.size()
                         << " letter points under " << describe(cover);
                    found.push_back(line.str());
                }
            }
        }
        return found;
    }

    void expectReadable(const std::string& state, const mk::Node* root = nullptr) {
        SCOPED_TRACE(state);
        const mk::Node* within = root ? root : screen();
        ASSERT_NE(within, nullptr);
        EXPECT_EQ(coveredTexts(within), std::vector<std::string>());
    }

    void go(const std::function<void()>& change, float settle = 4.0f) {
        change();
        runSeconds(settle);
    }

    MainLayer* mainLayer() const { return dynamic_cast<MainLayer*>(screen()); }

    void enterMain(int pain) {
        gdm()->setMimiPain(pain);
        gdm()->setTime(int(START_EPOCH));
        go([this] { gts()->toMainScene(); }, 9.0f);
        ASSERT_NE(mainLayer(), nullptr);
    }
};

TEST_P(CoveredTextTest, TheMainGameAtEachPain) {
    for (int pain : {0, 30, 100}) {
        enterMain(pain);
        expectReadable("main game, pain " + std::to_string(pain));
    }
}

TEST_P(CoveredTextTest, TheMainGamesMenusAndQuestion) {
    enterMain(30);
    go([this] { mainLayer()->mainMenuOpenAnime(); }, 1.5f);
    expectReadable("main menu");
    go([this] { mainLayer()->mainMenuCloseAnime(); }, 1.5f);
    go([this] { mainLayer()->stageMenuOpenAnime(); }, 3.0f);
    expectReadable("stage menu");
    go([this] { mainLayer()->stageMenuCloseAnime(); }, 1.5f);
    gdm()->setCureItemCount(3);
    go([this] { mainLayer()->showUseItemPopup(); }, 1.5f);
    expectReadable("the cure item's popup", mainLayer()->getChildByTag(MainLayer::TAG_USE_ITEM));
    enterMain(30);
    AndroidKeyController* keys = nullptr;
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
        expectReadable("credits");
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

TEST_P(CoveredTextTest, ThePullOutOfEachStage) {
    go([this] { gts()->initMainScene(); }, 1.0f);
    for (int stage = 1; stage <= 7; ++stage) {
        gdm()->setStageNum(stage);
        go([this] { gts()->toTreasureScene(); }, 3.0f);
        expectReadable("pull-out of stage " + std::to_string(stage));
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, CoveredTextTest,
                         testing::Values(Shape{640, 1136}, Shape{768, 1024}, Shape{1080, 1920},
                                         Shape{1125, 2436}),
                         shapeName);

} // namespace
