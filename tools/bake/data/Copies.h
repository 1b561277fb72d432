// The sources that the game reads just as they are written: tables, layouts, shaders and fonts.
#pragma once

namespace bake {

class Plan;

void planCopies(Plan& plan);

} // namespace bake
