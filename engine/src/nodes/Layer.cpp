#include "mk/nodes/Layer.h"

#include "mk/director/Director.h"

namespace mk {

Layer* Layer::create() {
    auto* layer = new Layer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getDesignResolutionSize());
    return true;
}

} // namespace mk
