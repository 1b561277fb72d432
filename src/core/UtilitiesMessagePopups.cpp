// cUtilities: the stack of open message popups.
#include "core/Algorithms.h"
#include "core/Utilities.h"

std::vector<engine::Node*> cUtilities::mMessagePopups;

void cUtilities::stackMessagePopup(engine::Node* popup)
{
    // A popup already stacked keeps its place and does not move to the top.
    if (!contains(mMessagePopups, popup))
        mMessagePopups.push_back(popup);
}

engine::Node* cUtilities::getTopMessagePopup()
{
    return mMessagePopups.empty() ? nullptr : mMessagePopups.back();
}

void cUtilities::removeMessagePopup(engine::Node* popup)
{
    // Null stands for the top popup; on an empty stack nothing is erased.
    std::erase(mMessagePopups, popup ? popup : getTopMessagePopup());
}
