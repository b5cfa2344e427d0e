#pragma once

// The result screen and the ear-wax collection on the headless scene graph: helpers to open either
// screen as navigation does, to find what the player sees on them and to answer their message boxes.

#include "mk/caches/SpriteFrameCache.h"
#include "mk/director/Director.h"
#include "mk/nodes/Sprite.h"
#include "mk/ui/Button.h"
#include "mk/ui/Label.h"
#include "mk_test/GameTest.h"
#include "results/ListItemLayer.h"
#include "results/SuccessLayer.h"
#include "toolkit/QxMsgbox.h"

#include <algorithm>
#include <string>
#include <vector>

namespace results_test {

class ResultsTest : public mk_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        play(1, 1);
    }

    static float height() { return mk::Director::getInstance()->getVisibleSize().height; }

    /// Makes (stage, area) the member and area being played.
    void play(int stage, int area) {
        gdm()->setStageNum(stage);
        gdm()->setAreaNum(area);
    }

    /// Owns exactly the pieces `owned` of (stage, area).
    void own(int stage, int area, std::initializer_list<int> owned) {
        for (int i = 0; i < 6; ++i) {
            gdm()->setItemGet(stage, area, i, std::find(owned.begin(), owned.end(), i) != owned.end());
        }
    }

    /// A fresh random service seeded as at the start of the test, so a draw can be repeated.
    void restartRandom() { initScene()->initRandom(); }

    /// Ends the screen on show, as leaving it would: its layer is destroyed and lets go of its sheets.
    void leaveScreen() {
        mk::Director* director = mk::Director::getInstance();
        if (director->getRunningScene()) {
            director->replaceScene(mk::Scene::create());
            runFrames(1);
        }
    }

    /// Shows `scene` at once in place of any running one, and runs one frame so it has entered.
    void present(mk::Scene* scene) {
        mk::Director* director = mk::Director::getInstance();
        if (director->getRunningScene()) {
            director->replaceScene(scene);
            runFrames(1);
        } else {
            runScene(scene);
        }
    }

    /// The result screen as navigation builds it, running.
    SuccessLayer* showResult(SuccessLayer::ItemState state, int index) {
        leaveScreen();
        SuccessLayer* layer = SuccessLayer::create();
        mk::Scene* scene = mk::Scene::create();
        scene->addChild(layer);
        layer->setItem(state, index);
        present(scene);
        return layer;
    }

    /// The collection screen, running and entered; unless both values are negative, opened with the
    /// catch of `size` milligrams and new piece `newIndex`, recorded first as the result screen does.
    ListItemLayer* showList(int size, int newIndex) {
        leaveScreen();
        bool caught = size >= 0 || newIndex >= 0;
        CatchRecord shown = caught ? CatchRecord::recordKuso(gdm(), size, newIndex) : CatchRecord();
        ListItemLayer* layer = ListItemLayer::create();
        if (caught) {
            layer->setEffect(shown);
        }
        mk::Scene* scene = mk::Scene::create();
        scene->addChild(layer);
        present(scene);
        return layer;
    }

    /// Runs frames until the collection screen takes touches again (at most `seconds`).
    bool runUntilIdle(ListItemLayer* layer, double seconds = 5.0) {
        for (int frame = 0; frame < int(seconds * 60) && !layer->isTouchAccepted(); ++frame) {
            runFrames(1);
        }
        return layer->isTouchAccepted();
    }

    std::size_t soundCount(const std::string& file) {
        std::vector<std::string> played = playedSounds();
        return std::size_t(std::count(played.begin(), played.end(), file));
    }

    /// Whether `sprite` shows the cached frame `name`.
    static bool shows(const mk::Sprite* sprite, const std::string& name) {
        return sprite && mk::SpriteFrameCache::getInstance().hasSpriteFrame(name) &&
               sprite->getSpriteFrame() == mk::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    }

    /// The label child of `parent` standing at `pos`, or null.
    static mk::Label* labelAt(const mk::Node* parent, const mk::Vec2& pos) {
        for (mk::Node* child : parent->getChildren()) {
            auto* label = dynamic_cast<mk::Label*>(child);
            if (label && label->getPosition().distance(pos) < 0.5f) {
                return label;
            }
        }
        return nullptr;
    }

    static std::string textOf(const mk::Node* label) {
        auto* shown = dynamic_cast<const mk::Label*>(label);
        return shown ? shown->getString() : std::string("<no label>");
    }

    /// The message boxes open on `parent`, oldest first.
    static std::vector<QxMsgbox*> boxesOn(const mk::Node* parent) {
        std::vector<QxMsgbox*> boxes;
        for (mk::Node* child : parent->getChildren()) {
            if (auto* box = dynamic_cast<QxMsgbox*>(child)) {
                boxes.push_back(box);
            }
        }
        return boxes;
    }

    static std::string boxText(QxMsgbox* box) {
        return textOf(box->getPopup()->getChildByTag(QxMsgbox::TAG_TEXT));
    }

    /// Taps the one button of an open OK box.
    void tapOk(QxMsgbox* box) {
        runSeconds(0.5); // the box's opening
        auto* button = dynamic_cast<mk::Button*>(box->getPopup()->getChildByTag(0));
        ASSERT_NE(button, nullptr);
        mk::Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
        tap(at.x, at.y);
    }

    /// Taps the centre of the child `tag` of `parent`.
    void tapChild(const mk::Node* parent, int tag) {
        mk::Node* child = parent->getChildByTag(tag);
        ASSERT_NE(child, nullptr);
        mk::Vec2 at = parent->convertToWorldSpace(child->getPosition());
        tap(at.x, at.y);
    }
};

} // namespace results_test
