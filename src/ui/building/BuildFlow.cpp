#include "ui/building/BuildFlow.h"

#include "game/GameManager.h"
#include "save/UserData.h"

namespace build_flow {

std::string utopiumPriceText(int price)
{
    return std::to_string(price) + "u";
}

std::string displayNameOf(const std::string& kind)
{
    return localized(kind + "_DisplayName");
}

void showLandUsage(const cControls& meter, std::string_view countLabel)
{
    const cUserData& user = *cUserData::getInstance();
    meter.setText("land_usage_label", "BuildUI_Land_Usage");
    meter.setNumber(countLabel, user.currentLandCount);
    meter.tint(countLabel, cGameManager::getInstance()->getLandUsageColor());
    meter.setString("count_label", "/" + std::to_string(user.currentLandLimit));
}

} // namespace build_flow
