/*
 * Hands the ids of the credits cards to the collection book, and looks each card up again by its
 * id when a slot needs its portrait or its reward mark.
 */
#include "ui/clones/CreditsPopup.h"

#include "game/GameManager.h"
#include "progress/CreditsManager.h"

bool cCreditsPopup::init()
{
    std::vector<std::string> ids;
    for (const cCreditsStaticData& card : game()->getCredits()->getCards())
        ids.push_back(card.id);
    return openBook({.sheet = cCreditsManager::kSheet,
                     .titleKey = "Credits_Title",
                     .slotLayout = "credits/credits_slot.csb",
                     .cardType = PacketType::CreditView},
                    std::move(ids));
}

void cCreditsPopup::fillSlot(const cControls& slot, const std::string& id) const
{
    slot.setPicture("peep", game()->getCredits()->getStaticData(id)->portrait);
}

bool cCreditsPopup::hasRewardWaiting(const std::string& id) const
{
    const cCreditsManager& credits = *game()->getCredits();
    // A card with a reward of 0 gets no mark at all; any other keeps its mark until it has been
    // collected.
    return credits.getStaticData(id)->utopiumReward != 0 && !credits.hasCollected(id);
}
