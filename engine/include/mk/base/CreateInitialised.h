#pragma once

#include <utility>

namespace mk {

/// The second phase of a `Ref`-derived class's static `create()`: runs `object->init(args...)` on the
/// object just made. On success the object goes to the autorelease pool and is returned; a failed
/// init deletes it and gives null.
///
///     MyNode* MyNode::create(int size) { return mk::createInitialised(new MyNode(), size); }
template <class T, class... Args> T* createInitialised(T* object, Args&&... args) {
    if (object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

} // namespace mk
