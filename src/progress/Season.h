// The town's seasons, which change every week.
#pragma once

enum class SeasonType { None = -1, Thaw, Swell, Harvest, Frost };
