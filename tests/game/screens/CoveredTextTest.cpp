// Every text a screen shows at rest can be read: no picture drawn after a label covers its letters,
// at the four screen shapes we ship for. What covers what is read from the engine's draw list: the
// letters are the label's own opaque pixels, a cover is an opaque pixel of a later quad at the same
// place. A picture the label sits in (an ancestor: its balloon or panel) never counts.

#include "DrawnFrame.h"

#include "app/AndroidKeyController.h"
#include "app/AppDelegate.h"
#include "app/TransScenes.h"
#include "earclean/MainLayer.h"
#include "mk/caches/Texture2D.h"
#include "mk/director/Director.h"
#include "mk/nodes/LayerColor.h"
#include "mk/nodes/Sprite.h"
#include "mk/ui/Label.h"
#include "mk_test/GameTest.h"
#include "results/ListItemLayer.h"
#include "settings/ConfigLayer.h"

#include <gtest/gtest.h>

#include <functional>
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
        const DrawnFrame frame;
        const auto& quads = frame.quads();
        std::vector<std::string> found;
        for (std::size_t i = 0; i < quads.size(); ++i) {
            auto* label = dynamic_cast<const mk::Label*>(quads[i].source);
            if (!label || !isWithin(label, root) || label->getString().empty()) {
                continue;
            }
            const std::vector<mk::Vec2> letters = frame.opaquePoints(i);
            std::set<const mk::Node*> reported;
            for (std::size_t j = i + 1; j < quads.size(); ++j) {
                const mk::Node* cover = quads[j].source;
                if (isAncestor(cover, label) || reported.count(cover) || isAllowed(label, cover)) {
                    continue;
                }
                int covered = 0;
                for (const mk::Vec2& p : letters) {
                    covered += frame.alphaAt(j, p) > DrawnFrame::OPAQUE;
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

TEST_P(CoveredTextTest, TheLoveLoveMarkStandsClearOfTheCarNumber) {
    go([this] { gts()->initMainScene(); }, 1.0f);
    go([this] { gts()->toListItemScene(); });
    auto* list = dynamic_cast<ListItemLayer*>(screen());
    ASSERT_NE(list, nullptr);
    tapOn(list->getChildByTag(ListItemLayer::TAG_RIGHT));
    runSeconds(2.0);
    ASSERT_EQ(list->getPageArea(), 2);
    const DrawnFrame frame;
    const mk::Rect car = frame.opaqueBox(list->getChildByTag(ListItemLayer::TAG_CAR));
    const mk::Rect mark = frame.opaqueBox(list->getChildByTag(ListItemLayer::TAG_LOVELOVE));
    ASSERT_GT(car.size.height, 0.0f);
    ASSERT_GT(mark.size.height, 0.0f);
    EXPECT_GE(car.getMinY() - mark.getMaxY(), 6.0f) << "letters of the car number end at " << car.getMinY()
                                                    << ", the mark below reaches " << mark.getMaxY();
}

INSTANTIATE_TEST_SUITE_P(Shapes, CoveredTextTest,
                         testing::Values(Shape{640, 1136}, Shape{768, 1024}, Shape{1080, 1920},
                                         Shape{1125, 2436}),
                         shapeName);

} // namespace
