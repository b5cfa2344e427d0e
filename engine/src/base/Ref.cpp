/*
 * Counts owners by hand and deletes the object when the last one lets go; the count is a plain
 * member changed in place.
 */
#include "mk/base/Ref.h"

#include "mk/base/AutoreleasePool.h"

#include <cassert>

namespace mk {

Ref::~Ref() = default;

void Ref::retain() {
    assert(referenceCount_ > 0);
    ++referenceCount_;
}

void Ref::release() {
    assert(referenceCount_ > 0);
    if (--referenceCount_ == 0) {
        delete this;
    }
}

// The count stays as it is; the pool calls release when it is next cleared.
Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

} // namespace mk
