// State that a header only names: its type is defined in the one source file that uses it, and it is made on first
// use. The owner's constructor and destructor need not know the type, so changing it rebuilds that one file.
#pragma once

#include <memory>

template <class State>
class PrivateState {
public:
    State* operator->() const
    {
        if (!mState)
            mState = std::make_shared<State>();
        return mState.get();
    }
    State& operator*() const { return *operator->(); }

private:
    mutable std::shared_ptr<State> mState; // Shared only because it carries its own deleter.
};
