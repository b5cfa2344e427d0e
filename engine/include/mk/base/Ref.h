#pragma once

namespace mk {

/// Intrusive reference count shared by every engine object that lives in the scene graph.
///
/// Objects start with a count of 1 owned by whoever called `new`. The usual way in is a static
/// `create()` that builds the object, runs its `init()` and hands it to the autorelease pool, so
/// the caller gets an object that lives until the end of the frame unless someone retains it; a
/// failed init frees the object and the caller gets null. `createInitialised` is that second phase:
///
///     static MyNode* create() { return mk::createInitialised(new MyNode()); }
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    /// Adds one owner.
    void retain();
    /// Drops one owner; the object is deleted when the last owner lets go.
    void release();
    /// Hands one owner to the current autorelease pool, which releases it after the frame.
    Ref* autorelease();
    /// The number of owners, pending autoreleases included.
    unsigned int getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;

private:
    unsigned int referenceCount_ = 1;
};

} // namespace mk
