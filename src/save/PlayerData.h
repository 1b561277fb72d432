// A holder for data about the player beyond the user save; there is none at present.
#pragma once

#include "core/Singleton.h"

class cPlayerData : public cSingletonTemplate<cPlayerData> {
public:
    virtual ~cPlayerData() = default;

    void verifyLoadedData() {}
};
