/*
 * Shows a sealed packet and turns a slide of the cutter into opening it. init picks the art and
 * measures the track, touch moves drag the cutter and fill the tear, and a release past the end
 * swaps the popup for the reward card. The id may arrive with its source attached; chooseArt cuts
 * that off, so the later steps work with the bare id. If no card can be made, the packet is logged
 * and dropped from the queue.
 */
#include "ui/clones/PackOpeningPopup.h"

#include "city/BuildTerrain.h"
#include "core/Report.h"
#include "core/Utilities.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Sprite.h"
#include "game/GameManager.h"
#include "progress/AchievementsManager.h"
#include "save/CityLayoutData.h"
#include "town/ArrivalCenterSystem.h"
#include "ui/clones/CardPopup.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr const char* kLayout = "pack_opening_ui/pack_opening_ui.csb";
constexpr const char* kArrivalSound = "extra_10.mp3";
constexpr const char* kGiftSound = "extra_06.mp3";

struct sSheet {
    Language language;
    const char* folder;
    const char* file;
};
// The first row doubles as the fallback: localFrame uses it for a language that has no row of its
// own.
constexpr sSheet kSheets[] = {
    {Language::English, "pack_opening_ui/sprites/", "_pack_opening_ss.plist"},
    {Language::Chinese, "pack_opening_ui/spritesCN/", "_pack_opening_ss_cn.plist"},
    {Language::TraditionalChinese, "pack_opening_ui/spritesTC/", "_pack_opening_ss_tc.plist"},
    {Language::Korean, "pack_opening_ui/spritesKO/", "_pack_opening_ss_ko.plist"},
    {Language::Japanese, "pack_opening_ui/spritesJA/", "_pack_opening_ss_ja.plist"},
};

/// The first source that the id names decides the art, whatever the type.
struct sSourceArt {
    const char* source;
    const char* picture;
};
constexpr sSourceArt kSourceArt[] = {
    {sPacketItem::kFromMission, "MissionPacket"},
    {sPacketItem::kFromShop, "ShopPacket"},
    {sPacketItem::kFromArcade, "ArcadePacket"},
};

struct sTypeArt {
    PacketType type;
    const char* picture;
    const char* sound;
};
constexpr sTypeArt kTypeArt[] = {
    {PacketType::NewClone, "NewJobDiscovered", kArrivalSound},
    {PacketType::MissionClone, "NewJobDiscovered", kArrivalSound},
    {PacketType::SpecialJob, "SpecialPacket", kGiftSound},
    {PacketType::LandLevel, "LevelUpPacket", kGiftSound},
    {PacketType::Animal, "LOVEpacket", kGiftSound},
    {PacketType::Coins, "LOVEpacket", kGiftSound},
    {PacketType::Utopium, "LOVEpacket", kGiftSound},
    {PacketType::Building, "LOVEpacket", kGiftSound},
    {PacketType::SplicedAnimal, "LOVEpacket", kGiftSound},
    {PacketType::Chroma, "LOVEpacket", kGiftSound},
    {PacketType::Animals, "NineAnimalsPacket", kGiftSound},
};

/// The frame of that picture in the current language, with its sheet loaded.
std::string localFrame(const std::string& picture)
{
    const auto found = std::ranges::find(kSheets, currentLanguage(), &sSheet::language);
    const sSheet& sheet = found == std::end(kSheets) ? kSheets[0] : *found;
    SpriteFrameCache::instance().addSheet(std::string(sheet.folder) + sheet.file);
    // The folder is part of the frame's name: "ShopPacket" in English becomes
    // "pack_opening_ui/sprites/ShopPacket-hd.png".
    return sheet.folder + picture + "-hd.png";
}

} // namespace

bool cPackOpeningPopup::init(const std::string& id, PacketType type, std::int64_t amount)
{
    mId = id;
    mType = type;
    mAmount = amount;
    cUtilities::playSFX(kArrivalSound);
    // The slider is checked once here because the code below and onTouchMoved use it without a
    // null check.
    if (!loadPopup(kLayout) || !part("slider"))
        return false;

    setPicture("open_label", localFrame("NewJobSlidetoReveal"));
    chooseArt();
    // The layout parks the cutter at the left end, at a negative x with the track's middle at 0. A
    // slider at -200 gives a track from -200 to 200.
    mEndX = -part("slider")->position().x;
    initMultiTouch();
    playTimeline(layout(), kLayout, "appear", Loop::No);
    playTimeline(layout(), kLayout, "shine", Loop::Yes);

    for (const BarStyle style : {BarStyle::Blue, BarStyle::Red, BarStyle::Grey, BarStyle::Orange})
        game()->closeDropNotif(style);
    if (cBuildTerrain* terrain = game()->getTerrain())
        terrain->setTouchEnabled(false);
    return true;
}

void cPackOpeningPopup::chooseArt()
{
    const auto use = [this](const std::string& picture, const char* sound) {
        setPicture("packet_display", localFrame(picture));
        cUtilities::playSFX(sound);
    };

    // The source is tried before the type because its match also shortens mId, which the card and
    // the clone lookups use later.
    for (const sSourceArt& art : kSourceArt) {
        if (const std::size_t cut = mId.find(art.source); cut != std::string::npos) {
            // Removes the source and whatever follows it, leaving the part of the id in front.
            mId.resize(cut);
            use(art.picture, kArrivalSound);
            return;
        }
    }

    const auto art = std::ranges::find(kTypeArt, mType, &sTypeArt::type);
    // A type without a row keeps the picture that the layout came with and plays no further sound.
    if (art == std::end(kTypeArt))
        return;
    const cPeopleData* clone = game()->getCityLayoutSystem()->getPeepData(mId);
    // A new clone above level 1 has its own picture: level 3 asks for "NewJobDiscovered_lvl3". An
    // id without clone data gets the plain one.
    const bool promoted = mType == PacketType::NewClone && clone && clone->level != 1;
    use(promoted ? fmt::format("{}_lvl{}", art->picture, clone->level) : art->picture, art->sound);
}

void cPackOpeningPopup::initMultiTouch()
{
    // Keeps a repeated call from adding a second listener, which would handle each touch twice.
    if (mListener)
        return;
    mListener = addTouchListener({
        .began = [](const Touch&) { return true; },
        .moved = [this](const Touch& touch) { onTouchMoved(touch); },
        .ended = [this](const Touch&) { onTouchEnded(); },
        .cancelled = [this](const Touch&) { onTouchEnded(); },
    });
}

void cPackOpeningPopup::deinitMultiTouch()
{
    if (mListener)
        removeListener(std::exchange(mListener, nullptr));
}

void cPackOpeningPopup::onTouchMoved(const Touch& touch)
{
    hide("open_label");
    // The raw finger position is stored apart from the clamped one, because onTouchEnded needs to
    // know whether the finger went beyond the track.
    mFingerX = convertToLocal(touch.location).x;
    const float cutterX = std::min(std::max(mFingerX, -mEndX), mEndX);
    part("slider")->setPositionX(cutterX);
    // Maps the track to 0 to 100: with mEndX = 200, a cutter at -100 gives 100 * 100 / 400 = 25.
    if (auto* tear = part<ProgressBar>("tear"))
        tear->setPercent(100 * (cutterX + mEndX) / (2 * mEndX));

    // The order of the test matters: the flag is set only once the end is reached, and from then
    // on it keeps the sound from repeating.
    if (mFingerX >= mEndX && !std::exchange(mEndSoundPlayed, true))
        cUtilities::playSFX("splice_02.mp3");
    if (!std::exchange(mSlideSoundPlayed, true))
        cUtilities::playSFX("buff_tadaa.mp3");
}

void cPackOpeningPopup::onTouchEnded()
{
    // The finger must have passed the end, not just touched it. A plain tap does nothing, as
    // mFingerX starts at 0, and hasLeft stops a second finger's release from opening the packet
    // again.
    if (mFingerX <= mEndX || hasLeft())
        return;
    checkPageAchievements();
    if (cCardPopup* card = cCardPopup::create(mId, mType, mAmount))
        replaceWith(card);
    else
        discardBrokenPacket();
}

void cPackOpeningPopup::checkPageAchievements() const
{
    using enum Achievement;
    // Only these two packet types set off the check of the job achievements.
    if (mType == PacketType::NewClone || mType == PacketType::SpecialJob) {
        game()->getAchievements()->checkConditions(
            {JobPage1, JobPage2, JobPage3, JobPage4, JobPage5, JobPage6, JobPage7, ManyJobs});
    }
}

/// A packet whose card cannot be made would hold up the queue for good.
void cPackOpeningPopup::discardBrokenPacket()
{
    const cPeopleData* clone = game()->getCityLayoutSystem()->getPeepData(mId);
    const sArrivalCenterSlot* slot = game()->getArrivalCenter()->getCloneSlot(mId);
    logEvent("cPackOpeningPopup::onTouchEnded",
             "Ignoring Invalid Packet: type:[{}] id:[{}] amount:[{}] bldgID:[{}] splicingJobID:[{}]",
             static_cast<int>(mType), mId, mAmount, clone ? clone->residenceId : "", slot ? slot->jobNumber : 0);
    game()->dropNotice(localized("packet_corrupted"));
    // Removes whatever packet is first in the queue, so this popup must be showing that one.
    game()->clearFirstPacketQueued();
    close();
}

void cPackOpeningPopup::hardwareBackBtnPressed()
{
    game()->toggleQuitPopup();
}
