// Dresses the character template as a clone of a given job, gender and level.
#include "save/PeopleData.h"

#include "engine/layout/Layout.h"
#include "engine/scene/Sprite.h"
#include "town/JobStaticData.h"

#include <fmt/format.h>

using namespace engine;

namespace {

constexpr char kCharacterSheet[] = "characters/_characters_ss.plist";
constexpr char kCharacterTemplate[] = "characters/_CharacterTemplate.csb";
// Stands in for the job id in picture names: a jobless man wears "0M", a jobless woman "0F".
constexpr char kJoblessNumber[] = "0";
constexpr float kFeetHeightInSlot = 0.1f;

/// Picture names; a figure without legs has none for them.
struct sOutfit {
    std::string body;
    std::string clothes;
    std::string legs;
};

std::string picture(std::string_view name)
{
    return fmt::format("characters/{}.png", name);
}

// Builds picture names from job id, gender letter and level. Job "12" for a man of level 3 gives
// the clothes "characters/lvl3_12M.png" and the legs "characters/12M_L.png"; level 1 has no
// prefix, and legs never have one.
sOutfit outfitOf(const cJobStaticData* job, bool male, int level)
{
    const std::string neutralBody = picture("Neutral1");
    // A special job has one picture for both genders and every level. Its empty legs make dress()
    // hide both leg sprites.
    if (job && job->group == kSpecialJob)
        return {neutralBody, picture(job->id), ""};

    const std::string genderLetter = job && job->group == kGuestJob ? "" : male ? "M" : "F";
    const std::string stem = (job ? job->id : kJoblessNumber) + genderLetter;
    const std::string levelPrefix = level > 1 ? fmt::format("lvl{}_", level) : "";
    const std::string ownLegs = picture(stem + "_L");
    const std::string femaleBody = job && job->neutralArt ? neutralBody : picture("Female1");
    // Legs of the job's own are used only when the frame cache knows them; otherwise the jobless
    // legs of the same gender letter step in, such as "0M_L".
    return {
        male ? picture("Male1") : femaleBody,
        picture(levelPrefix + stem),
        SpriteFrameCache::instance().frame(ownLegs) ? ownLegs : picture(kJoblessNumber + genderLetter + "_L"),
    };
}

// Visibility is set both ways, since a reused figure may have had its legs hidden by an earlier
// outfit. A template without the part is left as it is.
void dress(Node& figure, std::string_view partName, const std::string& pictureName)
{
    auto* part = figure.find<Sprite>(partName);
    if (!part)
        return;
    part->setVisible(!pictureName.empty());
    if (part->isVisible())
        part->setPicture(pictureName);
}

} // namespace

Node* cPeopleData::getPersonNode(const cJobStaticData* job, Node* figure, bool male, int level)
{
    // Must come before outfitOf(), which asks the frame cache whether the job has legs of its own.
    SpriteFrameCache::instance().addSheet(kCharacterSheet);
    if (!figure)
        figure = loadLayout(kCharacterTemplate);
    if (!figure)
        return nullptr;

    for (const char* name : {"button", "notif_spr"})
        if (Node* extra = figure->child(name))
            extra->setVisible(false);

    const sOutfit outfit = outfitOf(job, male, level);
    dress(*figure, "body", outfit.body);
    dress(*figure, "clothes", outfit.clothes);
    dress(*figure, "leg_r", outfit.legs);
    dress(*figure, "leg_l", outfit.legs);
    return figure;
}

Node* cPeopleData::getPersonNode(const cPeopleData* peep, Node* figure)
{
    return peep ? getPersonNode(peep->jobData, figure, peep->male, peep->level)
                : getPersonNode(nullptr, figure, false, 1);
}

Node* cPeopleData::getPersonNode() const
{
    return getPersonNode(this, nullptr);
}

void cPeopleData::positionInSlot(Node* figure, const Node* slot)
{
    // The height is a share of the slot's: in a slot 100 wide and 200 high the figure is put at
    // (50, 20).
    if (figure && slot)
        figure->setPosition({slot->contentSize().width / 2, slot->contentSize().height * kFeetHeightInSlot});
}

bool cPeopleData::addToSlot(Node* figure, Node* slot, std::string name)
{
    if (!figure || !slot)
        return false;
    slot->addChild(figure, 0, std::move(name));
    positionInSlot(figure, slot);
    return true;
}
