/*
 * Shows one residence with its sleepers, and lets the player open a sleeper or paint, move, delete
 * or flip the house. init picks the record, turns its slots into mBeds, lays out the boxes and
 * then, where the heart waits, looks for a couple. An entry's index in mBeds is also the number of
 * its box, so free beds keep an entry too. On each frame update reads the buttons kept in mBeds
 * and colours the bed that is held down.
 */
#include "ui/building/ResidencePopup.h"

#include "core/Random.h"
#include "core/StringHelper.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "save/CityLayoutData.h"
#include "town/ArrivalCenterSystem.h"
#include "ui/PressTints.h"
#include "ui/building/HeartGame.h"
#include "ui/building/OccupantBox.h"
#include "ui/building/PaintPopup.h"
#include "ui/clones/CharacterPopup.h"
#include "ui/clones/SplicerProgressPopup.h"

using namespace engine;

namespace {

constexpr int kMostBeds = 6;

/// Beds stand in pairs, a pair to a row, and the house's picture gets the room that they leave.
constexpr float kLastRowY = -98;
constexpr float kRowSpacing = 98;

bool hasJob(const cPeopleData* clone)
{
    return clone && clone->jobData;
}

} // namespace

bool cResidencePopup::init(const std::string& residenceId)
{
    // building() dereferences a pointer that selectBuilding sets, so the order of these tests
    // matters. A tile that is no residence is turned away before a layout is loaded for it.
    if (!selectBuilding(residenceId) || !building().residenceData || !loadPopup("residence_ui/residence_popup.csb"))
        return false;
    cCityLayoutData& city = *game()->getCityLayoutSystem();
    city.clearNonExistingPeepWorkaround(&building());
    cUtilities::playSFX("residential_03.mp3");

    setString("title_label", upperCasedForDisplay(building().residenceData->getDisplayName()));
    setText("subtitle_label", kindName() + "_Motto");
    setText("bottom_label", "Residence_BottomLine");
    bindButtons();

    const std::vector<std::string>& slots = building().peepSlots;
    // A slot past the sixth is left out. One whose clone is null still adds an entry, as a free
    // bed.
    for (int i = 0; i < std::min<int>(kMostBeds, std::ssize(slots)); ++i)
        mBeds.push_back(fillBed(i, city.getPeepData(slots[i])));
    arrangeBeds();
    if (game()->getHeartResidence() == &building())
        offerHeart();
    scheduleUpdate();
    return true;
}

void cResidencePopup::bindButtons()
{
    onTap("exit_button/button", [this] { close(); });
    backKeyPresses({"exit_button/button"});
    show("flipBtn", offersFlip());
    bindFlipButton("flipBtn/button");

    const cControls buttons = within("page_buttons");
    buttons.setText("l_text", "ResidencePopup_delete");
    buttons.setText("m_text", "ResidencePopup_paint");
    buttons.setText("r_text", "ResidencePopup_move");
    buttons.onTap("l_btn", [this] { deleteBtnHandler(); });
    buttons.onTap("m_btn", [this] { replaceWith(cPaintPopup::create(buildingId()), buildingId()); });
    buttons.onTap("r_btn", [this] { editOnTerrain(EditMode::Move); });
}

void cResidencePopup::deleteBtnHandler()
{
    if (building().occupants > 0)
        game()->dropNotice(localized("Building_Removal_Occupied"));
    else
        editOnTerrain(EditMode::Delete);
}

void cResidencePopup::slotBtnHandler(const std::string& cloneId)
{
    const sArrivalCenterSlot* slot = game()->getArrivalCenter()->getCloneSlot(cloneId);
    if (slot && slot->status == sArrivalCenterSlot::StatusEnum::Splicing)
        replaceWith(cSplicerProgressPopup::create(cloneId), buildingId());
    else
        replaceWith(cCharacterPopup::create(cloneId), buildingId());
}

// ---- The beds ----

cControls cResidencePopup::bedBox(int bed) const
{
    return within("box_" + std::to_string(bed));
}

cResidencePopup::sBed cResidencePopup::fillBed(int index, cPeopleData* clone)
{
    const cControls box = bedBox(index);
    box.hide("spare_room");
    box.show("heart_mark", index % 2 == 1);
    box.show("empty_slot", !clone);
    if (!clone) {
        box.setText("name_label", "Residence_FreeBed");
        return {};
    }
    box.setString("name_label", getShownName(*clone));

    // The tap handler keeps its own copy of the id and does not reach through the clone pointer
    // later.
    const sBed bed{clone, box.part("box"), clone->getPersonNode(),
                   box.onTap("slot_button", [this, id = clone->id] { slotBtnHandler(id); }), getJobColor(*clone)};
    // With a part missing only the clone is kept: the bed still counts for the heart, and update
    // has nothing to colour.
    if (!bed.room || !bed.figure || !bed.button)
        return {clone};
    bed.room->setColor(bed.color);
    bed.room->addChild(bed.figure);
    cPeopleData::positionInSlot(bed.figure, bed.room);
    return bed;
}

void cResidencePopup::arrangeBeds()
{
    // Rounds up, so five beds take three rows; a house without slots still gets one. Row 0 is the
    // top: with three rows the heights are 98, 0 and -98, with one row just -98.
    const int rows = std::max(1, (static_cast<int>(mBeds.size()) + 1) / 2);
    for (int i = 0; i < kMostBeds; ++i) {
        Node* box = bedBox(i).layout();
        if (const int row = i / 2; box && row < rows)
            box->setPositionY(kLastRowY + kRowSpacing * static_cast<float>(rows - 1 - row));
        else if (box)
            box->removeFromParent();
    }

    if (Node* house = show(findPart("house_" + std::to_string(rows))))
        showPreview(house->child("building_base"));
}

void cResidencePopup::update(float /*dt*/)
{
    // Free beds come through here with a null room and figure, so tint has to accept null.
    for (const sBed& bed : mBeds) {
        const bool held = bed.button && bed.button->isHighlighted();
        tint(bed.room, held ? kPressedRoomTint : bed.color);
        tint(bed.figure, held ? kPressedTint : kWhite);
    }
}

// ---- The heart ----

std::optional<int> cResidencePopup::checkIfSlotCanSpawnHeart()
{
    // An earlier couple is kept if each still points at the other, so reopening the popup gives
    // the same bed without a new draw. A one-sided tie is undone and the search goes on.
    for (int i = 0; i < std::ssize(mBeds); ++i) {
        const cPeopleData* clone = mBeds[i].clone;
        if (!clone || !clone->heartBound || !clone->heartPartner)
            continue;
        if (clone->heartPartner->heartBound && clone->heartPartner->heartPartner == clone)
            return i;
        game()->undoHeartBinding();
    }

    std::vector<int> pairs;
    // Collects the first bed of each pair whose sleepers both have jobs; an odd last bed is no
    // candidate. With four beds and bed 1 free, only 2 can be listed.
    for (int i = 0; i + 1 < std::ssize(mBeds); i += 2) {
        if (hasJob(mBeds[i].clone) && hasJob(mBeds[i + 1].clone))
            pairs.push_back(i);
    }
    if (pairs.empty())
        return std::nullopt;

    const int bed = randomPick(pairs);
    cUtilities::playSFX("recreation_01.mp3");
    cPeopleData& first = *mBeds[bed].clone;
    cPeopleData& second = *mBeds[bed + 1].clone;
    // Flags and pointers are set on both sides, which is what the check above asks for next time.
    first.heartBound = second.heartBound = true;
    first.heartPartner = &second;
    second.heartPartner = &first;
    return bed;
}

void cResidencePopup::offerHeart()
{
    const std::optional<int> bed = checkIfSlotCanSpawnHeart();
    Node* box = bed ? bedBox(*bed + 1).layout() : nullptr;
    if (!box)
        return;
    // Between the two beds, which is the middle of the popup.
    auto* heart = make<cHeartGame>(layout(), buildingId());
    // In a box at x 90 the heart sits at -90, so the two cancel out.
    heart->setPositionX(-box->position().x);
    box->addChild(heart, static_cast<int>(box->children().size()));
    setText("bottom_label", "ResidencePopup_HeartText");
}
