// Clones, the people of the credit cards and animals: each is one line of assets/figures/, naming the parts it wears.
#pragma once

namespace bake {

class Plan;

void planFigures(Plan& plan);

} // namespace bake
