/*
 * Gives a node the design resolution as its content size when it is initialised.
 */
#include "mk/nodes/Layer.h"

#include "mk/base/CreateInitialised.h"
#include "mk/director/Director.h"

namespace mk {

Layer* Layer::create() {
    return mk::createInitialised(new Layer());
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getDesignResolutionSize());
    return true;
}

} // namespace mk
