#include "mk/base/AutoreleasePool.h"

#include "mk/base/Ref.h"

#include <algorithm>

namespace mk {

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::clear() {
    // Releasing may free objects whose destructors autorelease others: those wait for the next drain.
    std::vector<Ref*> draining;
    draining.swap(objects_);
    for (Ref* object : draining) {
        object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

} // namespace mk
