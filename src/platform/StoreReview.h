// Opens the game's store page, so that the player can rate it.
#pragma once

class cStoreReview {
public:
    cStoreReview() = delete;

    static void DisplayStoreReview();
    static void DirectToStoreReview();
};
