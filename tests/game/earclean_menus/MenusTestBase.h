#pragma once

// The main scene's menus on the headless scene graph: where a widget is on screen, so a test can tap
// it as a player would, and the main file as it is on disk.

#include "earclean/StageList.h"
#include "mk/caches/SpriteFrameCache.h"
#include "mk/files/PropertyList.h"
#include "mk/nodes/Sprite.h"
#include "mk/ui/Button.h"
#include "mk/ui/ListView.h"
#include "mk_test/GameTest.h"

#include <string>

namespace earclean_test {

class MenusTestBase : public mk_test::GameTest {
protected:
    /// Puts `node` into the running scene (started for the first one) and runs one frame.
    mk::Scene* show(mk::Node* node, int z = 0, int tag = -1) {
        mk::Scene* running = mk::Director::getInstance()->getRunningScene();
        if (running) {
            running->addChild(node, z, tag);
            runFrames(1);
            return running;
        }
        auto* scene = mk::Scene::create();
        scene->addChild(node, z, tag);
        return runScene(scene);
    }

    /// The position of `node` in its parent.
    static mk::Vec2 at(const mk::Node* node) { return node->getPosition(); }

    /// The main file as it is on disk.
    mk::ValueMap mainFile() const {
        return mk::PropertyList::readFile(writableDir() + "Mimi_data_main").root;
    }

    /// Whether `sprite` shows the cached frame `name`.
    static bool showsFrame(const mk::Sprite* sprite, const std::string& name) {
        return sprite && sprite->getSpriteFrame() &&
               sprite->getSpriteFrame() == mk::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    }

    /// Whether `sprite` shows the image file `name`.
    static bool showsImage(const mk::Sprite* sprite, const std::string& name) {
        if (!sprite || !sprite->getTexture()) {
            return false;
        }
        const std::string& path = sprite->getTexture()->getPath();
        return path.size() >= name.size() &&
               path.compare(path.size() - name.size(), name.size(), name) == 0 &&
               (path.size() == name.size() || path[path.size() - name.size() - 1] == '/');
    }

    /// Whether the mark `tag` of car `index` is on show (a mark not yet made is not).
    static bool markShown(StageList* list, int index, int tag) {
        mk::Node* mark = list->getCell(index)->getChildByTag(tag);
        return mark && mark->isVisible();
    }
};

} // namespace earclean_test
