#pragma once

#include "mk/director/Director.h"
#include "mk/events/EventDispatcher.h"
#include "mk/events/EventListenerTouchOneByOne.h"
#include "mk/nodes/Scene.h"
#include "mk/ui/Button.h"
#include "mk_test/HeadlessTest.h"

#include <string>
#include <vector>

/// A running scene and a journal of the touch events buttons report, as "name:PHASE".
class WidgetTest : public mk_test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        scene = runScene(mk::Scene::create());
        writeImage("btn_normal.png", 100, 50);
        writeImage("btn_pressed.png", 100, 50);
        writeImage("btn_disabled.png", 100, 50);
    }

    /// A 100 × 50 button centred on (x, y) in `parent` that writes its events to the journal.
    mk::Button* button(const std::string& name, mk::Node* parent, float x, float y) {
        mk::Button* b = mk::Button::create("btn_normal.png", "btn_pressed.png", "btn_disabled.png");
        b->setPosition(x, y);
        record(b, name);
        parent->addChild(b);
        return b;
    }

    void record(mk::Button* b, const std::string& name) {
        b->addTouchEventListener([this, name](mk::Ref*, mk::TouchEventType type) {
            static const char* const names[] = {"BEGAN", "MOVED", "ENDED", "CANCELED"};
            journal.push_back(name + ":" + names[int(type)]);
        });
    }

    /// A listener behind everything that writes "back:PHASE" and takes every touch.
    void listenBehind() {
        auto* listener = mk::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](mk::Touch*, mk::Event*) {
            journal.push_back("back:BEGAN");
            return true;
        };
        listener->onTouchEnded = [this](mk::Touch*, mk::Event*) { journal.push_back("back:ENDED"); };
        mk::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  scene);
    }

    mk::Scene* scene = nullptr;
    std::vector<std::string> journal;
};
