#pragma once

#include <utility>

namespace mk {

/// Owns one reference of a `Ref`-derived object: retains on copy, releases on destruction.
///
/// Use it for members and containers that must keep an object alive (a sprite's texture, a cached
/// frame, a service held by the start-up scene). Raw pointers in the engine's API are borrowed.
template <typename T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) { retainObject(); }
    RefPtr(const RefPtr& other) : object_(other.object_) { retainObject(); }
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr() { releaseObject(); }

    RefPtr& operator=(const RefPtr& other) { return reset(other.object_); }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            releaseObject();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object) { return reset(object); }

    /// Points at `object` (retained) and lets go of the previous one.
    RefPtr& reset(T* object = nullptr) {
        if (object != object_) {
            T* previous = object_;
            object_ = object;
            retainObject();
            if (previous) {
                previous->release();
            }
        }
        return *this;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const RefPtr& other) const { return object_ == other.object_; }
    bool operator!=(const RefPtr& other) const { return object_ != other.object_; }

private:
    void retainObject() {
        if (object_) {
            object_->retain();
        }
    }
    void releaseObject() {
        if (object_) {
            object_->release();
        }
    }

    T* object_ = nullptr;
};

} // namespace mk
