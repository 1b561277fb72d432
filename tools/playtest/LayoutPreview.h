// Shows one layout by itself, for its author to look at.
#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace playtest {

/// Centres the layout on a plain backdrop, with every sheet loaded, and starts `clip` unless that is empty.
void showLayout(engine::Scene& scene, const std::string& file, const std::string& clip);

} // namespace playtest
