#pragma once

#include "mk/actions/ActionManager.h"
#include "mk/director/Director.h"
#include "mk/nodes/Node.h"
#include "mk/nodes/Scene.h"

#include <gtest/gtest.h>

// A running scene on a fresh director, advanced frame by frame on the virtual clock.
class ActionTestScene : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        director()->reset();
        scene_ = mk::Scene::create();
        director()->runWithScene(scene_);
        frames(1);
        ASSERT_TRUE(scene_->isRunning());
    }

    void TearDown() override { director()->reset(); }

    static mk::Director* director() { return mk::Director::getInstance(); }
    static mk::ActionManager* actions() { return director()->getActionManager(); }

    // Runs `count` frames of 1/60 s.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            director()->mainLoop(FRAME);
        }
    }

    // A node in the running scene at `position`.
    mk::Node* addNode(const mk::Vec2& position = mk::Vec2()) {
        mk::Node* node = mk::Node::create();
        node->setPosition(position);
        scene_->addChild(node);
        return node;
    }

    mk::Scene* scene_ = nullptr;
};
