#include "engine/scene/Object.h"

#include <vector>

namespace engine {
namespace {

/// Never destroyed, since static handles may let go of their objects after main has returned.
std::vector<Object*>& unheld()
{
    static auto* objects = new std::vector<Object*>;
    return *objects;
}

} // namespace

Object::Object()
{
    enqueue();
}

void Object::release()
{
    if (--mReferences == 0)
        enqueue();
}

void Object::enqueue()
{
    if (!std::exchange(mQueued, true))
        unheld().push_back(this);
}

void Object::collectGarbage()
{
    // Freeing a parent queues its children.
    while (!unheld().empty()) {
        for (Object* object : std::exchange(unheld(), {})) {
            if (object->mReferences > 0) {
                object->mQueued = false;
                continue;
            }
            object->mLifetime.reset();
            delete object;
        }
    }
}

std::weak_ptr<void> Object::lifetime() const
{
    if (!mLifetime)
        mLifetime = std::make_shared<char>();
    return mLifetime;
}

} // namespace engine
