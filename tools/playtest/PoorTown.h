// A town that cannot pay for anything, with rewards waiting: what the monkey needs to meet the rewards that must be
// placed for nothing.
#pragma once

namespace playtest {

/// Call it in a town. Takes every coin, Utopium and Chroma, and queues one reward packet of each type that travels,
/// buildings first: a gift and a missing building of every catalogue, each a kind drawn from the game's dice.
void makeTownPoor();

} // namespace playtest
