// The town's one light, from the upper left: cast shadows, dusk in corners, and the tone they give a colour.
#pragma once

#include "town/DepthMap.h"

namespace bake::town {

struct Light {
    double sun = 1;   ///< The share of the sun that reaches a point.
    double nooks = 0; ///< How closed in it is, from 0 to 1.
};

class Lighting {
public:
    /// `view` is the camera's map of the solid parts.
    Lighting(const Scene& scene, const DepthMap& view);

    Light at(Vec position, Vec normal) const;

private:
    double sunAt(Vec position, Vec normal) const;
    double nooksAt(Vec position, Vec normal) const;

    const DepthMap& mView;
    DepthMap mFromSun;
};

Color shade(Color color, const Material& material, Vec normal, Light light);

} // namespace bake::town
