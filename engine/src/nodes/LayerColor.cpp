/*
 * Draws a plain coloured rectangle the size of the node. The red, green and blue of the given
 * colour become the node colour and its alpha the opacity; drawing reads both back with the
 * ancestors' values multiplied in.
 */
#include "mk/nodes/LayerColor.h"

#include "mk/base/CreateInitialised.h"
#include "mk/director/Director.h"
#include "mk/director/DrawList.h"

namespace mk {

LayerColor* LayerColor::create(const Color4B& color) {
    const Size& size = Director::getInstance()->getDesignResolutionSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createInitialised(new LayerColor(), &LayerColor::initWithColor, color, width, height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) {
        return false;
    }
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    keepColorToSelf();
    // Must follow Layer::init(), which sets the design resolution as the size and would overwrite
    // this one.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(DrawList& list) {
    Color3B color = getDisplayedColor();
    std::array<Vec2, 4> none{};
    list.addQuad(nullptr,
                 DrawList::makeVertices(getNodeToWorldTransform(), Rect(Vec2(), getContentSize()), none),
                 Color4B{color.r, color.g, color.b, getDisplayedOpacity()}, getGlobalZOrder(), this);
}

} // namespace mk
