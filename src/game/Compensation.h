// The gifts that make up for a mishap. The game manager keeps which are owed; a guest hands them over.
#pragma once

/// The only compensation that is worth anything, and whose claim is remembered.
inline constexpr int kLastingCompensation = 155;
inline constexpr int kLastingCompensationUtopium = 50;
inline constexpr int kNoCompensation = -1;
