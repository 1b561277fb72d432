// Reference-counted objects that are freed no earlier than the end of the frame, and the handles to them.
// A handler may therefore remove its own node, or the popup around it, and carry on. Main thread only.
#pragma once

#include <memory>
#include <utility>

namespace engine {

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    void retain() { ++mReferences; }
    void release();

    /// Frees every object that nothing holds. The director calls it at the end of each frame.
    static void collectGarbage();

    /// Expires when the object is freed.
    std::weak_ptr<void> lifetime() const;

protected:
    Object();
    virtual ~Object() = default;

private:
    void enqueue();

    int mReferences = 0;
    bool mQueued = false;
    mutable std::shared_ptr<void> mLifetime;
};

/// A new object, which lives to the end of the frame unless a parent or a Ref holds it by then.
template <class T, class... Args>
T* make(Args&&... args)
{
    return new T(std::forward<Args>(args)...);
}

/// Keeps an object alive.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) : mObject(object), mHeld(object)
    {
        if (mHeld)
            mHeld->retain();
    }
    Ref(const Ref& other) : mObject(other.mObject), mHeld(other.mHeld)
    {
        if (mHeld)
            mHeld->retain();
    }
    Ref(Ref&& other) noexcept
        : mObject(std::exchange(other.mObject, nullptr)), mHeld(std::exchange(other.mHeld, nullptr))
    {}
    Ref& operator=(Ref other) noexcept
    {
        std::swap(mObject, other.mObject);
        std::swap(mHeld, other.mHeld);
        return *this;
    }
    ~Ref()
    {
        if (mHeld)
            mHeld->release();
    }

    T* get() const { return mObject; }
    T* operator->() const { return mObject; }
    operator T*() const { return mObject; }

private:
    T* mObject = nullptr;
    Object* mHeld = nullptr; // The same object: with it, a member Ref<T> needs only a declaration of T.
};

/// Remembers an object without keeping it alive, and reads as null once it is freed. A removed node stays readable
/// until the end of the frame: ask it `isRunning` to learn whether it is still in the scene.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* object) : mObject(object)
    {
        if (object)
            mLifetime = object->lifetime();
    }

    T* get() const { return mLifetime.expired() ? nullptr : mObject; }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }

private:
    T* mObject = nullptr;
    std::weak_ptr<void> mLifetime;
};

} // namespace engine
