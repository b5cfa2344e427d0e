#pragma once

#include <vector>

namespace mk {

class Ref;

/// Holds the objects handed over by `Ref::autorelease()` and releases them once per frame.
///
/// The director drains the pool after every frame, so an object created with `create()` and not
/// retained by then (for example by being added to a parent) is freed.
class AutoreleasePool {
public:
    /// The one pool of the main thread.
    static AutoreleasePool& getInstance();

    /// Takes one owner of `object`, to be released at the next `clear()`.
    void addObject(Ref* object);
    /// Releases every object handed over so far. Objects autoreleased during the drain wait for the next one.
    void clear();
    /// Whether `object` is waiting in the pool.
    bool contains(const Ref* object) const;
    /// The number of objects waiting.
    std::size_t size() const { return objects_.size(); }

private:
    AutoreleasePool() = default;
    std::vector<Ref*> objects_;
};

} // namespace mk
