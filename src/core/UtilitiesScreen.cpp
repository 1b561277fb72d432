// cUtilities: the size and shape of the screen.
#include "core/Utilities.h"
#include "engine/render/View.h"

#include <algorithm>

namespace {

constexpr float kTabletInches = 7;
// Just above 16:9, so 1920 x 1080 (about 1.778) is not long, while 2436 x 1125 (about 2.165) is.
constexpr float kLongScreenRatio = 1.78f;

} // namespace

bool cUtilities::isIpad()
{
    const engine::View& view = engine::View::instance();
    const float inches = std::hypot(view.winSize().width, view.winSize().height) / static_cast<float>(view.dpi());
    // Rounded to hundredths first, so a diagonal of 6.996 still counts as 7.
    return std::round(inches * 100) / 100 >= kTabletInches;
}

bool cUtilities::isIphoneX()
{
    const engine::Size visible = engine::View::instance().visibleRect().size;
    return getAspectRatio(visible.width, visible.height) > kLongScreenRatio;
}

float cUtilities::getAspectRatio(float a, float b)
{
    // Long side over short, so turning the screen changes nothing.
    return std::max(a, b) / std::min(a, b);
}
