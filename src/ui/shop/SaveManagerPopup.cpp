#include "ui/shop/SaveManagerPopup.h"

#include "core/FileLogger.h"
#include "core/Settings.h"
#include "core/StringHelper.h"
#include "core/TimeModule.h"
#include "core/Utilities.h"
#include "game/GameManager.h"
#include "save/CityLayoutData.h"
#include "save/SaveFiles.h"
#include "save/UserData.h"
#include "town/MiniQuestSystem.h"
#include "ui/shop/SettingsPopup.h"

using namespace engine;

static_assert(cSaveManagerPopup::kSlotCount == kSaveSlotCount + 1, "the cloud's slot and the numbered ones");

namespace {

/// Long enough for the frame's own careful save to come first.
constexpr float kUploadDelay = 0.1f;
constexpr float kWideScriptScale = 0.95f;

std::string fileOf(const char* saveFile, int slot)
{
    return slot == cSaveManagerPopup::kCloudSlot ? saveFile : slotFileName(saveFile, slot);
}

/// Ends in a line feed.
std::string dateOf(Seconds time)
{
    return cUtilities::getLocalizeTimePrint(cTimeModule::GetTimePrint(time), time);
}

/// Stores the town as the game holds it, both files as one, so that a disk that takes only one of them leaves the two
/// agreeing.
void savePairNow(cGameManager& game)
{
    game.markUserDataDirty();
    game.markCityDirty();
    game.ExecuteGameSave();
}

} // namespace

bool cSaveManagerPopup::init(bool load)
{
    mLoadMode = load;
    loadPopup("popups/_saveslots_popup.csb", Backing::None);
    setText("title_label", load ? "SaveManager_LoadTitle" : "SaveManager_SaveTitle");
    for (int slot = 0; slot < kSlotCount; ++slot) {
        setText(slotPath(slot) + "/btn_lbl", load ? "Settings_ManageSaveFiles_Load" : "Settings_ManageSaveFiles_Save");
        setupBtn(slot);
        localizeAutoSaveLbl();
    }

    backKeyPresses({"back_button/button", "exit_button/button"});
    show("back_button/button", !load);
    if (load)
        return true;
    onTap("exit_button/button", [this] { close(); });
    onTap("back_button/button", [this] { replaceWith(cSettingsPopup::create()); });
    onTap(
        slotPath(kCloudSlot) + "/btn", [this] { saveToCloud(); }, TapSound::Silent);
    for (int slot = kCloudSlot + 1; slot < kSlotCount; ++slot)
        onTap(slotPath(slot) + "/btn", [this, slot] { askToSaveToSlot(slot); });
    return true;
}

void cSaveManagerPopup::setupBtn(int slot, std::string userText, std::string cityText)
{
    if (slot == kCloudSlot)
        setText("autosave_label", "SaveManager_LastCloudSave", localized("SaveManager_NA"));
    if (userText == cUtilities::kCloudNothing)
        return showSlot(slot, localized("SaveManager_NoFile"));

    if (userText.empty() && cityText.empty()) {
        if (slot == kCloudSlot && mLoadMode)
            return showSlot(slot, localized("SaveManager_Timeout"));
        const std::string userFile = fileOf(kUserSaveFile, slot);
        const std::string cityFile = fileOf(kCitySaveFile, slot);
        // A file that cannot be read, or is too large or not a file, is not an empty slot: it may hold a town.
        const std::optional<std::string> user = readSaveText(userFile);
        const std::optional<std::string> city = readSaveText(cityFile);
        if (!user || !city)
            return showSlot(slot, localized("SaveManager_Corrupted"));
        userText = *user;
        cityText = *city;
        if (userText.empty() && saveFileExists(userFile) == saveFileExists(cityFile))
            return showSlot(slot, localized("SaveManager_NoFile"));
    }

    const bool cityValid = cUtilities::ValidateCityDataStr(cityText);
    if (!cityValid)
        cFileLogger::getInstance()->Log("cSaveManagerPopup::setupBtn > " + cityText);
    const Seconds latest = cUtilities::FetchLatestTimeFromSave(userText);
    // Until its save is finished, a slot may hold one new file beside an old one.
    const bool unfinished = slot != kCloudSlot && isSlotUnfinished(slot);
    if (!cityValid || !cUtilities::ValidateUserDataStr(userText) || latest < 0 || unfinished)
        return showSlot(slot, localized("SaveManager_Corrupted"));

    if (slot == kCloudSlot)
        updateAutoSaveTime(userText);
    showSlot(slot, localized("SaveManager_SaveInfo", dateOf(latest), cUtilities::FetchNoOfJobsFromSave(userText)),
             true);
}

void cSaveManagerPopup::showSlot(int slot, std::string info, bool loadable)
{
    const cControls row = within(slotPath(slot));
    row.setString("lbl", std::move(info));
    row.show("btn", loadable || !mLoadMode);
    row.show("btn_lbl", loadable || !mLoadMode);
}

void cSaveManagerPopup::updateAutoSaveTime(const std::string& userText)
{
    const Seconds time = cUtilities::FetchLastAutosaveTimeFromSave(userText);
    if (time <= 0)
        return;
    std::string date = dateOf(time);
    StringHelper::rtrim(date, "\n");
    setText("autosave_label", "SaveManager_LastCloudSave", date);
}

void cSaveManagerPopup::localizeAutoSaveLbl()
{
    if (Node* label = part("autosave_label"); label && currentLanguage() > Language::English)
        label->setScale(label->scale().x * kWideScriptScale);
}

void cSaveManagerPopup::askToSaveToSlot(int slot)
{
    if (isAsking())
        return;
    // Against the town as it is, which a damaged file on the device does not tell. A pair that does not read back
    // whole tells nothing of it, and the save then fails and says so.
    savePairNow(*game());
    const std::string user = readSaveFile(kUserSaveFile);
    const std::string city = readSaveFile(kCitySaveFile);
    const std::string slotUser = readSaveFile(fileOf(kUserSaveFile, slot));
    const std::string slotCity = readSaveFile(fileOf(kCitySaveFile, slot));
    // After a lost or damaged save, a slot may hold the town from before, whatever the counts say. The yes is for this
    // slot alone: the cloud save, which every autosave would replace, is kept until the player's word for it.
    if (settings::kKeepCopiesOfDamagedTown.get() && isValidSaveText(kUserSaveFile, slotUser) &&
        isValidSaveText(kCitySaveFile, slotCity))
        return ask(localized("SaveManager_ReplaceKeptSlot"), [this, slot] { saveToSlot(slot); });
    if (isValidSaveText(kUserSaveFile, user) && isValidSaveText(kCitySaveFile, city) &&
        cUtilities::holdsFurtherPair(slotUser, slotCity, user, city))
        return ask(localized("SaveManager_ReplaceFurtherSlot"), [this, slot] { saveToSlot(slot); });
    saveToSlot(slot);
}

void cSaveManagerPopup::saveToSlot(int slot)
{
    game()->getMiniQuestSystem()->incrementQty(MiniQuestID::TownHall);
    // The slot takes the town as it is now, with the time away paid, once the pair holds it.
    game()->settleCoins();
    savePairNow(*game());
    if (!saveSlotPair(slot))
        game()->dropNotice(localized("SaveManager_SaveFailed"), BarStyle::Red);
    setupBtn(slot);
}

void cSaveManagerPopup::saveToCloud(bool replaceFurther)
{
    if (isAsking())
        return;
    game()->markUserDataDirty();
    game()->markCityDirty();
    after(kUploadDelay, [this, replaceFurther] {
        savePairNow(*game());
        const auto askToReplace = [this] {
            const bool damaged = settings::kKeepCopiesOfDamagedTown.get();
            ask(localized(damaged ? "SaveManager_ReplaceKeptCloud" : "SaveManager_ReplaceFurtherCloud"), [this] {
                settings::kKeepCopiesOfDamagedTown.set(false);
                saveToCloud(true);
            });
        };
        game()->saveToCloudProc(kNoTime, replaceFurther, whileOpen(askToReplace));
        setupBtn(kCloudSlot);
    });
}
