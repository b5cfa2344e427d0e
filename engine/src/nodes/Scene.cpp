/*
 * Creates a scene and gives it the director's design resolution as its content size.
 */
#include "mk/nodes/Scene.h"

#include "mk/base/CreateInitialised.h"
#include "mk/director/Director.h"

namespace mk {

Scene* Scene::create() {
    return mk::createInitialised(new Scene());
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getDesignResolutionSize());
    return true;
}

} // namespace mk
