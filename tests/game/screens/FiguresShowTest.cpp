// Figures that are meant to be seen can be seen: what a player sees of a picture is its opaque pixels
// that nothing drawn later hides, read from the engine's draw list.

#include "CollectibleHair.h"
#include "DrawnFrame.h"

#include "app/AppDelegate.h"
#include "app/TransScenes.h"
#include "data/Roster.h"
#include "earclean/Bonten.h"
#include "earclean/BontenChara.h"
#include "earclean/MainLayer.h"
#include "earclean/Mimikaki.h"
#include "mk/caches/SpriteFrameCache.h"
#include "mk/director/Director.h"
#include "mk/nodes/Scene.h"
#include "mk/nodes/Sprite.h"
#include "mk_test/GameTest.h"
#include "pullout/TMimige001.h"
#include "pullout/TMimikaki001.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

class FiguresShowTest : public mk_test::GameTest {
protected:
    /// The share of `node`'s opaque pixels that the later quads `counts` accepts hide, 0 to 1.
    static double shareHidden(const mk::Node* node, const std::function<bool(const mk::Node*)>& counts) {
        const DrawnFrame frame;
        const std::size_t i = frame.quadOf(node);
        EXPECT_LT(i, frame.quads().size()) << "not drawn";
        if (i >= frame.quads().size()) {
            return 1.0;
        }
        const std::vector<mk::Vec2> points = frame.opaquePoints(i);
        EXPECT_FALSE(points.empty());
        return points.empty() ? 1.0 : double(frame.hidden(i, points, counts)) / double(points.size());
    }
    static double shareHiddenBy(const mk::Node* node, const mk::Node* cover) {
        return shareHidden(node, [cover](const mk::Node* n) { return n == cover; });
    }

    /// Every (stage, area) in turn, with its hair characters' sheet loaded, as the pull-out has it.
    template <typename Body> void forEachCourse(Body body) {
        mk::SpriteFrameCache::getInstance().addSpriteFramesWithFile("tex_treasure001.plist");
        for (int stage = 1; stage <= Roster::MEMBER_COUNT; ++stage) {
            char sheet[32];
            std::snprintf(sheet, sizeof sheet, "tex_treasmimige%02d.plist", stage);
            mk::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
            gdm()->setStageNum(stage);
            for (int area = 1; area <= 2; ++area) {
                gdm()->setAreaNum(area);
                for (int index = 0; index < 3; ++index) {
                    SCOPED_TRACE("stage " + std::to_string(stage) + " area " + std::to_string(area) +
                                 " hair " + std::to_string(index));
                    body(index);
                }
            }
        }
    }
};

TEST_F(FiguresShowTest, ACollectibleHairsFaceShowsBelowItsBalloonBeforeAndAfterTheCatch) {
    mk::Scene* scene = runScene(mk::Scene::create());
    forEachCourse([&](int index) {
        TMimige001* hair = collectibleHair(index);
        mk::Sprite* sprite = hair->getMimigeSprite();
        mk::Node* balloon = hair->getChildByTag(TMimige001::TAG_FUKIDASI);
        ASSERT_NE(balloon, nullptr);
        // Held mid-screen, the balloon where the hair has it.
        const mk::Vec2 shift = mk::Vec2(300, 500) - sprite->getPosition();
        for (mk::Node* node : {static_cast<mk::Node*>(sprite), balloon}) {
            node->stopAllActions();
            node->setPosition(node->getPosition() + shift);
        }
        balloon->setVisible(true);
        scene->addChild(hair);
        runFrames(1);
        EXPECT_EQ(shareHiddenBy(sprite, balloon), 0.0) << "sweeping";
        hair->removeFromParent();

        TMimikaki001* pick = TMimikaki001::create();
        pick->setKatamari(false);
        scene->addChild(pick);
        pick->replaceKatamari(index);
        runSeconds(1.2);
        mk::Node* speech = pick->getBou()->getChildByTag(TMimikaki001::TAG_FUKIDASI);
        ASSERT_TRUE(speech && speech->isVisible());
        EXPECT_EQ(shareHiddenBy(pick->getBou()->getChildByTag(TMimikaki001::TAG_KATAMARI), speech), 0.0)
            << "caught";
        pick->removeFromParent();
    });
}

TEST_F(FiguresShowTest, TheGoldenFluffsFiguresHideAtRestAndShowWhenTheyPopOut) {
    gdm()->setMimikakiNo(3);
    mk::Scene* scene = runScene(mk::Scene::create());
    Mimikaki* pick = Mimikaki::create();
    pick->setMimikaki();
    scene->addChild(pick);
    runFrames(1);
    mk::Sprite* fluff = pick->getBonten()->getBontenImage();
    const mk::Node* overlay = fluff->getChildByTag(Bonten::TAG_GOLD);
    ASSERT_NE(overlay, nullptr);
    std::vector<BontenChara*> figures;
    for (int i = 0; i < Bonten::CHARA_COUNT; ++i) {
        figures.push_back(fluff->getChildByTag<BontenChara>(Bonten::TAG_FIRST_CHARA + i));
        ASSERT_NE(figures.back(), nullptr);
    }
    for (BontenChara* figure : figures) {
        SCOPED_TRACE("figure " + std::to_string(figure->getCharaNo()) + " at rest");
        EXPECT_DOUBLE_EQ(shareHiddenBy(figure->getChildByTag(BontenChara::TAG_IMAGE), overlay), 1.0);
    }
    // Out and waiting: the slow pace moves for 0.7 s and waits 0.7 s before going back.
    for (BontenChara* figure : figures) {
        figure->startMove();
    }
    runSeconds(1.0);
    for (BontenChara* figure : figures) {
        SCOPED_TRACE("figure " + std::to_string(figure->getCharaNo()) + " popped out");
        ASSERT_EQ(figure->getChildByTag(BontenChara::TAG_IMAGE)->getPosition(), figure->getDstPos());
        EXPECT_LT(shareHiddenBy(figure->getChildByTag(BontenChara::TAG_IMAGE), overlay), 0.05);
    }
}

TEST_F(FiguresShowTest, InTheMainGameThePushedInGoldenFluffsFiguresShowWhole) {
    // At rest the fluff stands under the pain gauge's plates, which are drawn over the pick so their
    // texts read; pushed in, as while the player hunts for the spot, it is clear of them.
    gdm()->setMimikakiNo(3);
    gdm()->setShowManual(0, true);
    gdm()->setCharaShow(false);
    mk::Director* director = mk::Director::getInstance();
    for (const mk::Size& shape : {mk::Size(640, 1136), mk::Size(768, 1024), mk::Size(1125, 2436)}) {
        SCOPED_TRACE(std::to_string(int(shape.width)) + "x" + std::to_string(int(shape.height)));
        director->setFrameSize(shape.width, shape.height);
        const auto design = AppDelegate::chooseDesignResolution(shape.width, shape.height);
        director->setDesignResolutionSize(design.size.width, design.size.height, design.policy);
        gdm()->setTime(int(START_EPOCH));
        gts()->toMainScene();
        runSeconds(9.0);
        auto* main = dynamic_cast<MainLayer*>(director->getRunningScene()->getChildren().front());
        ASSERT_NE(main, nullptr);
        // Held still: no attempt runs on while the figures are looked at.
        main->unscheduleUpdate();
        Mimikaki* pick = main->getMimikaki();
        pick->setEnabled(false);
        pick->setInsert(250);
        mk::Sprite* fluff = pick->getBonten()->getBontenImage();
        std::vector<BontenChara*> figures;
        for (int i = 0; i < Bonten::CHARA_COUNT; ++i) {
            figures.push_back(fluff->getChildByTag<BontenChara>(Bonten::TAG_FIRST_CHARA + i));
            figures.back()->startMove();
        }
        runSeconds(1.0);
        // The member's speech comes and goes over everything; nothing else may hide them.
        const mk::Node* speech = main->getChildByTag(MainLayer::TAG_SPEAK);
        const auto counts = [speech](const mk::Node* n) {
            for (const mk::Node* p = n; p; p = p->getParent()) {
                if (p == speech) {
                    return false;
                }
            }
            return true;
        };
        for (BontenChara* figure : figures) {
            SCOPED_TRACE("figure " + std::to_string(figure->getCharaNo()));
            EXPECT_LT(shareHidden(figure->getChildByTag(BontenChara::TAG_IMAGE), counts), 0.05);
        }
    }
}

} // namespace
