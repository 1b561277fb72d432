#include "city/Isometric.h"

namespace iso {

TileCell cellAt(engine::Vec2 point)
{
    // Written out, not through the inverse matrix, so that a point on a corner is not rounded into the wrong cell.
    const float across = (point.x - kGridTransform.tx) / kHalfWidth;
    const float up = (point.y - kGridTransform.ty) / kHalfHeight;
    return TileCell(engine::Vec2(std::floor((up - across) / 2), std::floor((up + across) / 2)));
}

} // namespace iso
