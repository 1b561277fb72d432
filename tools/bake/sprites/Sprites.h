// The interface pictures: assets/sprites/**/*.svg, each file holding any number of them.
#pragma once

namespace bake {

class Plan;

void planSprites(Plan& plan);

} // namespace bake
