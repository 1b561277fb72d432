// What the popups behind the shop front have in common.
#pragma once

class cGenericPopup;
class cShopOfferSystem;

namespace shop_flow {

cShopOfferSystem& offers();

/// Puts a fresh shop front, with the same history, in the place of `popup`.
void returnToFront(cGenericPopup& popup);

/// The player has seen what is new, so the shop stops glowing.
void markNewsSeen();

} // namespace shop_flow
