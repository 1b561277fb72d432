// Effects and music, from the recipes in assets/sounds/*.sound to audio/.
#pragma once

namespace bake {

class Plan;

void planSounds(Plan& plan);

} // namespace bake
