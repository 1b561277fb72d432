// Samples as the bytes of a sound file.
#pragma once

#include "sound/Synth.h"

#include <string>

namespace bake {

/// MP3 for a name that ends in ".mp3", else Ogg Vorbis: the player goes by a file's content, not its name.
std::string encodeSound(const Samples& samples, std::string_view name);

} // namespace bake
