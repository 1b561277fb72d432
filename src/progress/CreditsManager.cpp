/*
 * Turns the rows of a table into cards whose texts are already looked up, and keeps the set of
 * card ids the player has collected. Collecting a card puts its id in the set, pays its reward,
 * then writes the whole set to the user data as one comma-separated text. Loading splits that text
 * back into the set. Cards and set are linked by id alone.
 */
#include "progress/CreditsManager.h"

#include "core/Algorithms.h"
#include "core/Localized.h"
#include "core/StringHelper.h"
#include "core/Table.h"
#include "game/GameManager.h"
#include "progress/CollectionReward.h"
#include "save/UserData.h"

namespace {

// In the order of the table's cells; ColumnCount is the least width a row needs to be read.
enum Column : std::size_t { Id, Role, Company, Reward, HasQuote, ColumnCount };

} // namespace

cCreditsStaticData cCreditsStaticData::create(const std::string& id, const std::string& roleKey,
                                              const std::string& companyKey, int reward, bool hasQuote)
{
    return {
        .id = id,
        .displayName = localized("Credits_" + id + "_DisplayName"),
        .role = roleKey.empty() ? "" : localized("Credits_Role_" + roleKey),
        .quote = hasQuote ? localized("Credits_" + id + "_Quote") : "",
        .company = localized("Credits_Company_" + companyKey),
        .portrait = "credits/" + id + "C.png",
        .utopiumReward = reward,
    };
}

std::unique_ptr<cCreditsManager> cCreditsManager::create()
{
    return std::make_unique<cCreditsManager>();
}

void cCreditsManager::loadStaticData(const std::string& path)
{
    // A second load replaces the cards, which ends every pointer that getStaticData has handed
    // out.
    mCards.clear();
    for (const TableRow& row : loadRecords(path, "cCreditsManager::loadStaticData"))
        if (row.size() >= ColumnCount)
            mCards.push_back(cCreditsStaticData::create(row[Id], row[Role], row[Company], row.integer(Reward),
                                                        !row[HasQuote].empty()));
}

const cCreditsStaticData* cCreditsManager::getStaticData(const std::string& id) const
{
    const auto card = std::ranges::find(mCards, id, &cCreditsStaticData::id);
    return card == mCards.end() ? nullptr : &*card;
}

void cCreditsManager::collectFor(const std::string& id)
{
    const cCreditsStaticData* card = getStaticData(id);
    if (!card)
        return;
    // Must come before the save, which writes out the set as it then stands.
    mCollected.insert(id);
    payCollectionReward(card->utopiumReward);
    saveToFile();
}

void cCreditsManager::saveToFile() const
{
    const std::string text = join(mCollected, ",");
    // An empty set is stored as a marker, which loadFromFile recognises and skips.
    cUserData::getInstance()->credits = text.empty() ? kNoSavedText : text;
    cGameManager::getInstance()->markUserDataDirty();
}

void cCreditsManager::loadFromFile()
{
    const std::string& text = cUserData::getInstance()->credits;
    if (text == kNoSavedText)
        return;
    for (std::string& id : split(text, ","))
        mCollected.insert(std::move(id));
}
