// The town's pictures (ground, paths, buildings, decor, wonders), modelled by the recipes in assets/town/.
#pragma once

namespace bake {

class Plan;

void planTown(Plan& plan);

} // namespace bake
