#include "Generators.h"

#include "core/Plan.h"
#include "data/Copies.h"
#include "data/Texts.h"
#include "figures/Figures.h"
#include "sound/Sounds.h"
#include "sprites/Sprites.h"
#include "town/Town.h"

namespace bake {

void runGenerators(Plan& plan)
{
    plan.generate("data", planCopies);
    plan.generate("data", planTexts);
    plan.generate("sprites", planSprites);
    plan.generate("town", planTown);
    plan.generate("sprites", planFigures); // It only puts SVG together; the sprites' code draws it.
    plan.generate("sound", planSounds);
}

} // namespace bake
