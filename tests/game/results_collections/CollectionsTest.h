#pragma once

// The collection and reward screens on the headless scene graph: entering a screen, tapping what a
// player sees, and telling which picture a sprite shows.

#include "mk/caches/SpriteFrameCache.h"
#include "mk/caches/Texture2D.h"
#include "mk/files/PropertyList.h"
#include "mk/nodes/Sprite.h"
#include "mk_test/GameTest.h"

#include <string>

namespace collections_test {

class CollectionsTest : public mk_test::GameTest {
protected:
    /// Whether `sprite` shows the cached frame `name`.
    static bool showsFrame(const mk::Node* node, const std::string& name) {
        auto* sprite = dynamic_cast<const mk::Sprite*>(node);
        return sprite && sprite->getSpriteFrame() &&
               sprite->getSpriteFrame() == mk::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    }
    /// Whether `sprite` shows the image file `name`.
    static bool showsImage(const mk::Node* node, const std::string& name) {
        auto* sprite = dynamic_cast<const mk::Sprite*>(node);
        if (!sprite || !sprite->getTexture()) {
            return false;
        }
        const std::string& path = sprite->getTexture()->getPath();
        return path.size() > name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
               path[path.size() - name.size() - 1] == '/';
    }

    /// The game file as it is on disk.
    mk::ValueMap gameFile() const {
        return mk::PropertyList::readFile(writableDir() + "Mimi_data_game").root;
    }
};

} // namespace collections_test
