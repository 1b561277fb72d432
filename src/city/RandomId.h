// The random ending of tile ids and node ids.
#pragma once

#include "core/Random.h"

#include <string>

/// `stem`, "_" and five capital letters.
inline std::string drawRandomId(std::string stem)
{
    constexpr int kLetters = 5;
    stem += '_';
    for (int i = 0; i < kLetters; ++i)
        stem += static_cast<char>(randomInt('A', 'Z'));
    return stem;
}
