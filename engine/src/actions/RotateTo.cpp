/*
 * Turns a node to a given angle the shorter way round, by replacing the turn and end that RotateBy
 * works out at the start.
 */
#include "mk/actions/RotateTo.h"

#include "mk/nodes/Node.h"

#include <cmath>

namespace mk {

namespace {

float shortestTurn(float from, float to) {
    // fmod keeps the sign of the difference: from 350 to 10 gives -340, which the correction makes
    // 20.
    float turn = std::fmod(to - from, 360.0f);
    if (turn > 180.0f) {
        turn -= 360.0f;
    } else if (turn < -180.0f) {
        turn += 360.0f;
    }
    return turn;
}

} // namespace

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo(duration, degrees);
    action->autorelease();
    return action;
}

RotateTo::RotateTo(float duration, float degrees) : RotateBy(duration, 0.0f), destination_(degrees) {}

RotateTo* RotateTo::clone() const {
    return create(duration_, destination_);
}

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    turn_ = shortestTurn(startAngle_, destination_);
    // In that example the node turns towards 370 and finishes on 10, the same direction.
    endAngle_ = destination_;
}

} // namespace mk
