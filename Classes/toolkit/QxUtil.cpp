#include "toolkit/QxUtil.h"

#include "mk/base/Log.h"
#include "mk/caches/SpriteFrameCache.h"
#include "mk/caches/TextureCache.h"
#include "mk/director/Director.h"
#include "mk/nodes/Sprite.h"

#include <cmath>
#include <limits>
#include <sstream>

namespace {

// pi / 180 as the single-precision constant the angle conversion has always used.
constexpr float DEGREES_TO_RADIANS = 0.017453292f;

// Both the x and the y extent test of checkLineIntersect: false when the two segments' ranges on
// this axis cannot overlap.
bool extentsMayMeet(float a, float b, float c, float d) {
    if (a < b) {
        return !((b < c && b < d) || (a > c && a > d));
    }
    return !((a < c && a < d) || (b > c && b > d));
}

QxUtil::Corners turnedCorners(const mk::Rect& rect, float angle, const mk::Vec2& centre) {
    QxUtil::Corners corners = QxUtil::getVertexIntRect(rect);
    for (mk::Vec2& corner : corners) {
        corner = QxUtil::getRotationPoint(corner, centre, angle);
    }
    return corners;
}

// Whether `p` lies inside (or on) the turned outline of `rect`. An outline of no area contains
// nothing: a point on it is already found by the edge tests, and rounding would make points merely
// in line with it look inside.
bool outlineContains(const mk::Rect& rect, const QxUtil::Corners& outline, const mk::Vec2& p) {
    if (!(rect.size.width > 0 && rect.size.height > 0)) {
        return false;
    }
    bool anyLeft = false;
    bool anyRight = false;
    for (size_t i = 0; i < outline.size(); ++i) {
        const mk::Vec2& from = outline[i];
        const mk::Vec2& to = outline[(i + 1) % outline.size()];
        float side = (to - from).cross(p - from);
        anyLeft = anyLeft || side > 0;
        anyRight = anyRight || side < 0;
    }
    return anyLeft != anyRight;
}

} // namespace

mk::Rect QxUtil::getRectWithSprite(const mk::Sprite* sprite, float scaleW, float scaleH) {
    float scale = sprite->getScale();
    float width = sprite->getContentSize().width * scale * scaleW;
    float height = sprite->getContentSize().height * scale * scaleH;
    const mk::Vec2& position = sprite->getPosition();
    const mk::Vec2& anchor = sprite->getAnchorPoint();
    return mk::Rect(position.x - anchor.x * width, position.y - anchor.y * height, width, height);
}

QxUtil::Corners QxUtil::getVertexIntRect(const mk::Rect& r) {
    return {mk::Vec2(r.origin.x, r.origin.y), mk::Vec2(r.origin.x + r.size.width, r.origin.y),
            mk::Vec2(r.origin.x + r.size.width, r.origin.y + r.size.height),
            mk::Vec2(r.origin.x, r.origin.y + r.size.height)};
}

mk::Vec2 QxUtil::getRotationPoint(const mk::Vec2& point, const mk::Vec2& centre, float angle) {
    float r = -(angle * DEGREES_TO_RADIANS);
    float dx = point.x - centre.x;
    float dy = point.y - centre.y;
    double c = std::cos(static_cast<double>(r));
    double s = std::sin(static_cast<double>(r));
    double x = dx * c - dy * s + centre.x;
    double y = dx * s + dy * c + centre.y;
    return mk::Vec2(static_cast<float>(x), static_cast<float>(y));
}

float QxUtil::getDistancePoint(const mk::Vec2& a, const mk::Vec2& b) {
    float dx = b.x - a.x;
    float dy = b.y - a.y;
    float squared = dx * dx + dy * dy;
    return static_cast<float>(std::sqrt(static_cast<double>(squared)));
}

bool QxUtil::checkLineIntersect(const mk::Vec2& a, const mk::Vec2& b, const mk::Vec2& c, const mk::Vec2& d) {
    if (!extentsMayMeet(a.x, b.x, c.x, d.x) || !extentsMayMeet(a.y, b.y, c.y, d.y)) {
        return false;
    }
    float t1 = ((a.x - b.x) * (c.y - a.y) + (a.y - b.y) * (a.x - c.x)) *
               ((a.x - b.x) * (d.y - a.y) + (a.y - b.y) * (a.x - d.x));
    if (t1 > 0) {
        return false;
    }
    float t2 = ((c.x - d.x) * (a.y - c.y) + (c.y - d.y) * (c.x - a.x)) *
               ((c.x - d.x) * (b.y - c.y) + (c.y - d.y) * (c.x - b.x));
    return t2 <= 0;
}

bool QxUtil::collidingWithRotationRect(const mk::Rect& rectA, float angleA, const mk::Vec2& centreA,
                                       const mk::Rect& rectB, float angleB, const mk::Vec2& centreB,
                                       float maxDistance) {
    if (maxDistance > 0 && getDistancePoint(rectA.origin, rectB.origin) > maxDistance) {
        return false;
    }
    if (angleA == 0 && angleB == 0) {
        return rectA.intersectsRect(rectB);
    }
    Corners a = turnedCorners(rectA, angleA, centreA);
    Corners b = turnedCorners(rectB, angleB, centreB);
    for (size_t i = 0; i < a.size(); ++i) {
        for (size_t j = 0; j < b.size(); ++j) {
            if (checkLineIntersect(a[i], a[(i + 1) % a.size()], b[j], b[(j + 1) % b.size()])) {
                return true;
            }
        }
    }
    // No edge crosses, so one outline is wholly inside the other exactly when any one of its
    // corners is.
    return outlineContains(rectB, b, a[0]) || outlineContains(rectA, a, b[0]);
}

int QxUtil::judgeLineSide(const mk::Vec2& a, const mk::Vec2& b, const mk::Vec2& p) {
    float side = a.x * (b.y - p.y) + b.x * (p.y - a.y) + p.x * (a.y - b.y);
    // Far-off or broken coordinates must not turn into an undefined conversion.
    if (std::isnan(side)) {
        return 0;
    }
    if (side >= static_cast<float>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (side <= static_cast<float>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(side);
}

int QxUtil::stoi(const std::string& s) {
    std::istringstream stream(s);
    int value = 0;
    stream >> value;
    return value;
}

long long QxUtil::stoll(const std::string& s) {
    std::istringstream stream(s);
    long long value = 0;
    stream >> value;
    return value;
}

void QxUtil::replaceSprite(mk::Sprite* sprite, const std::string& name) {
    if (!sprite) {
        mk::log("QxUtil::replaceSprite: no sprite for %s", name.c_str());
        return;
    }
    mk::SpriteFrameCache& frames = mk::SpriteFrameCache::getInstance();
    if (frames.hasSpriteFrame(name)) {
        sprite->setSpriteFrame(frames.getSpriteFrameByName(name));
        return;
    }
    // An image that cannot be read leaves the old picture (the cache has logged the name).
    mk::Texture2D* texture = mk::Director::getInstance()->getTextureCache()->addImage(name);
    if (!texture) {
        return;
    }
    mk::Size size = sprite->getContentSize();
    sprite->setTexture(texture);
    sprite->setTextureRect(mk::Rect(0, 0, size.width, size.height));
}
