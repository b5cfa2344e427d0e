#pragma once

#include <utility>

namespace mk {

namespace detail {

template <class T> T* keepIfInitialised(T* object, bool initialised) {
    if (initialised) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

} // namespace detail

/// The second phase of a `Ref`-derived class's static `create()`: runs `object->init(args...)` on the
/// object just made. On success the object goes to the autorelease pool and is returned; a failed
/// init deletes it and gives null.
///
///     MyNode* MyNode::create(int size) { return mk::createInitialised(new MyNode(), size); }
template <class T, class... Args, class = decltype(std::declval<T&>().init(std::declval<Args>()...))>
T* createInitialised(T* object, Args&&... args) {
    return detail::keepIfInitialised(object, object->init(std::forward<Args>(args)...));
}

/// The same for a class whose initialiser has its own name because its `init(...)` is kept for a later
/// step (a popup filled after it is made) or reads better named (a colour layer's `initWithColor`):
///
///     return mk::createInitialised(new MyPopup(), &MyPopup::initWithModalType, ModalType::MODAL);
template <class T, class Base, class... Params, class... Args>
T* createInitialised(T* object, bool (Base::*initialiser)(Params...), Args&&... args) {
    return detail::keepIfInitialised(object, (object->*initialiser)(std::forward<Args>(args)...));
}

} // namespace mk
