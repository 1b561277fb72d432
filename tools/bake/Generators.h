// The list of generators. A new kind of source gets a folder of its own and one line in Generators.cpp.
#pragma once

namespace bake {

class Plan;

void runGenerators(Plan& plan);

} // namespace bake
