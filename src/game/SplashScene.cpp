/*
 * Builds the start screen and decides which of its buttons may act. init() settles the language
 * before anything shows text, and buildScreen() then picks a picture, hangs the question box on it
 * and binds the buttons. Taps and the back key first check whether the screen is leaving and which
 * popup is open. The popups are held weakly, and isOpen() counts one that is gone as closed. What
 * start, load and the answers lead to is decided by the state changes in SplashSceneStates.cpp.
 */
#include "game/SplashScene.h"

#include "core/Algorithms.h"
#include "core/NetworkManager.h"
#include "core/Settings.h"
#include "core/StringHelper.h"
#include "core/TextDatabase.h"
#include "core/Utilities.h"
#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "game/QuitPopup.h"
#include "platform/LanguageDetect.h"
#include "platform/support/BugReportNetworkHelper.h"
#include "platform/support/BugReportPopup.h"

#include <algorithm>
#include <stdexcept>

using namespace engine;

namespace {

constexpr float kFadeInSeconds = 0.5f;
constexpr const char* kStartText = "Start_ButtonText";

struct LocaleRule {
    std::string_view prefix;
    Language language;
};
constexpr LocaleRule kLocaleRules[] = {{"zh_CN", Language::Chinese},
                                       {"zh_TW", Language::TraditionalChinese},
                                       {"zh_HK", Language::TraditionalChinese},
                                       {"ko", Language::Korean},
                                       {"ja", Language::Japanese}};

/// What the splash sheet's name ends in, in the order of `Language`.
constexpr std::array<std::string_view, kLanguageCodes.size()> kSheetTags{"", "", "CN", "TC", "KO", "JA"};

struct Placement {
    const char* node;
    const char* picture;
};
/// The sky of the title picture alone, for the bars of a window of another shape.
constexpr char kBackdrop[] = "sprites/splash/backdrop.png";

constexpr Placement kPhone{"Sprite_1", "RZ-Splash-iphone5.png"};
constexpr Placement kTablet{"Sprite_2", "RZ-Splash-hd.png"};
constexpr Placement kTallPhone{"Sprite_3", "RZ-Splash-ipx.png"};

Language deviceLanguage()
{
    // The first rule whose prefix fits wins, so "zh_TW.UTF-8" gives TraditionalChinese. A locale
    // that fits none, such as "fr_FR" or a bare "zh", gives English.
    const std::string locale = LanguageDetect::GetDeviceLanguage();
    const auto rule = std::ranges::find_if(kLocaleRules, [&](auto& rule) { return locale.starts_with(rule.prefix); });
    return rule == std::end(kLocaleRules) ? Language::English : rule->language;
}

/// The stored language; on a first run, or when that is damaged, the device's or English.
void selectLanguage()
{
    cTextDatabase& texts = *cTextDatabase::getInstance();
    texts.Init();
    // A language already selected after Init() skips both tries. English gets its turn only if
    // selecting the device's language left none selected.
    for (const Language language : {deviceLanguage(), Language::English}) {
        if (currentLanguage() == Language::None)
            texts.SelectLanguage(languageCode(language));
    }
    // One text that the menu needs stands for the whole table: without it the screen would have
    // nothing to put on its buttons, so starting ends here.
    if (!hasText(kStartText))
        throw std::runtime_error("cSplashScene::init > The language list or the texts in localization/ are missing");
}

/// The phone's picture is drawn for a screen of 9:16 and the tablet's for 3:4: a screen between the two takes the
/// tablet's, or the phone's would have to grow past the screen's height to fill its width.
const Placement& placementFor(const cControls& screen)
{
    if (cUtilities::isIpad())
        return kTablet;
    if (cUtilities::isIphoneX())
        return kTallPhone;
    // If the phone's picture were 640 wide, a visible width of 768 would take the tablet's and one
    // of 640 the phone's. A layout without that node also falls back to the phone's.
    const Node* phone = screen.part(kPhone.node);
    return phone && Director::instance().visibleSize().width > phone->contentSize().width ? kTablet : kPhone;
}

/// Shows the one picture that suits the screen and the language.
Sprite* showSplashPicture(const cControls& screen)
{
    const Placement& placement = placementFor(screen);
    // For Chinese the name is "splashCN", the sheet "sprites/splashCN/_splashCN.plist" and the
    // phone's picture "sprites/splashCN/RZ-Splash-iphone5.png". English has an empty tag and uses
    // "splash".
    const std::string name = "splash" + std::string(kSheetTags[static_cast<std::size_t>(currentLanguage())]);
    const std::string folder = "sprites/" + name + "/";
    SpriteFrameCache::instance().addSheet(folder + "_" + name + ".plist");

    // Hide before show: the chosen node may be the phone's own, and the other order would hide it
    // again.
    screen.hide(kPhone.node);
    screen.show(placement.node);
    return screen.setPicture(placement.node, folder + placement.picture);
}

bool isNodeVisible(const Node* node)
{
    return node && node->isVisible();
}

// A popup that has left may still exist and be visible, so visibility alone does not make it open.
// Null counts as closed.
bool isOpen(const cGenericPopup* popup)
{
    return isNodeVisible(popup) && !popup->hasLeft();
}

} // namespace

cSplashScene* cSplashScene::createScene()
{
    auto* scene = make<cSplashScene>();
    scene->init();
    return scene;
}

void cSplashScene::init()
{
    selectLanguage();
    // Only now: its tables cache texts. It also seeds the sound settings of a first run.
    cGameManager::getInstance();
    cBugReportNetworkHelper::getInstance()->InitialLoad();

    buildScreen();
    addKeyListener([this](int key) {
        if (key == kKeyBack)
            hardwareBackBtnPressed();
    });

    cUtilities::stopSFX(cUtilities::playSFX(kTapSound)); // Loads it, so that the first tap is not late.
    cGameManager::applySoundSettings();
    cBugReportNetworkHelper::getInstance()->Init();
}

void cSplashScene::buildScreen()
{
    const cControls screen(loadLayout("SplashScene.csb"));
    Sprite* picture = showSplashPicture(screen);
    // Without a picture nothing is added and no timer is started; the members stay empty.
    if (!picture)
        return;
    addChild(screen.layout());
    mPicture = cControls(picture);
    mQuestion = screen.within("popup");
    // The box moves under the picture before the picture is scaled, so that it grows along with
    // it. Moved afterwards, it would keep its old size on the screen.
    if (mQuestion.layout())
        cUtilities::TransferNodeMaintainWorldSpaceAndScale(mQuestion.layout(), picture);
    // Just large enough to fill the screen: each picture keeps its title and buttons well inside a screen of its shape.
    const Size screenSize = Director::instance().visibleSize();
    // The larger ratio covers both sides: a 1000 by 2000 picture on a 1200 by 2000 screen is
    // scaled by 1.2, which fills the width and lets the height run 400 over.
    picture->setScale(
        std::max(screenSize.width / picture->contentSize().width, screenSize.height / picture->contentSize().height));
    Director::instance().setBackdrop(findPicture(kBackdrop));

    onTap(mPicture, "start_btn", [this] { startButtonHandler(); });
    onTap(mPicture, "load_btn", [this] { loadButtonHandler(); });
    // Bound without the guard of onTap(), because bugButtonHandler() makes a stricter check of its
    // own and plays the tap sound only once that has passed.
    mPicture.onTap(
        "bug_btn", [this] { bugButtonHandler(); }, TapSound::Silent);
    mPicture.setText("start_btn/text", settings::kEnteredGameScene.get() ? "Continue_ButtonText" : kStartText);
    mPicture.setText("load_btn/text", "SaveManager_LoadTitle");
    setupSaveMgrPopup();

    playTimeline(mQuestion.part("spinner"), "stimulate/processingSpin.csb", "spin", Loop::Yes);
    mQuestion.localizeButton("ok", "tutorial_next_button");
    onTap(mQuestion, "ok", [this] { popupButtonHandler(StartScreenButtonType::Ok); });
    onTap(mQuestion, "yes", [this] { popupButtonHandler(StartScreenButtonType::Yes); });
    onTap(mQuestion, "no", [this] { popupButtonHandler(StartScreenButtonType::No); });

    screen.layout()->setPosition(screenCenter());
    screen.layout()->setOpacity(0);
    screen.layout()->runAction(act::fadeIn(kFadeInSeconds));
    // These seconds are what the download's countdown in timeUpdate() is counted in.
    schedule("SplashSceneTimeUpdate", 1, [this](float) { timeUpdate(); });
    scheduleUpdate();
}

Button* cSplashScene::onTap(const cControls& group, cControls::Part button, Callback action)
{
    // The check runs at each tap, not when the button is bound. The sound is played in here and
    // the button itself is bound as silent, so a refused tap makes no sound and an accepted one
    // sounds once.
    const auto guarded = [this, action = std::move(action)] {
        if (mLeaving || isOpen(mSupportPopup))
            return;
        playTapSound();
        action();
    };
    return group.onTap(button, guarded, TapSound::Silent);
}

void cSplashScene::update(float dt)
{
    cNetworkManager::getInstance()->DispatchRequests(dt);
    cNetworkManager::getInstance()->DispatchMessages();
}

void cSplashScene::setupSaveMgrPopup()
{
    // The slot view is made once and kept hidden; updatePopup() shows it in State::SlotView.
    mSaveSlots = cSaveManagerPopup::create(true);
    mSaveSlots->setVisible(false);
    mSaveSlots->setPosition(screenCenter());
    addChild(mSaveSlots);
    setupSaveSlotDetails(true);
}

void cSplashScene::setupSaveSlotDetails(bool first)
{
    if (!mSaveSlots)
        return;
    // The first call binds the buttons, once. Later calls come from updatePopup() on entering the
    // slot view and refresh only the cloud slot, or the handlers would be bound again each time.
    if (first) {
        onTap(*mSaveSlots, "exit_button/button", [this] { changeState(State::Menu); });
        for (int slot = 0; slot < cSaveManagerPopup::kSlotCount; ++slot)
            onTap(*mSaveSlots, cSaveManagerPopup::slotPath(slot) + "/btn",
                  [this, slot] { loadSlotButtonHandler(slot); });
        mSaveSlots->localizeAutoSaveLbl();
        return;
    }
    const std::vector<std::string> texts =
        cUtilities::SplitStringWithDelimiter(cUtilities::getCloudResult(), cUtilities::kCloudSeparator);
    // Two parts fill both arguments; with another count only the first part is used and the second
    // argument is empty.
    mSaveSlots->setupBtn(kCloudSlot, texts[0], texts.size() == 2 ? texts[1] : "");
}

void cSplashScene::bugButtonHandler()
{
    // The slot view is checked too, since updatePopup() disables the start and load buttons
    // outside the menu but leaves this one enabled.
    if (mLeaving || isOpen(mSaveSlots) || isOpen(mSupportPopup))
        return;
    playTapSound();
    auto* popup = cBugReportPopup::createInSplashScreen(this);
    popup->setBackBtnVisible(true);
    popup->AddPopuptoSplash(popup);
    // Remembering the popup is what silences the buttons bound through onTap() and lets the back
    // key reach it.
    mSupportPopup = popup;
}

// Offers the key to one layer at a time: a message popup, then the quit popup, then the question
// box, then the slot view or support popup. Only if none of them takes it does the quit popup
// open.
void cSplashScene::hardwareBackBtnPressed()
{
    if (mLeaving)
        return;
    if (auto* message = dynamic_cast<cGenericPopup*>(cUtilities::getTopMessagePopup())) {
        message->hardwareBackBtnPressed();
        return;
    }
    if (isOpen(mQuitPopup)) {
        playTapSound();
        // Closing it this way does not pass through quitBtnHandler(), so the pointer has to be
        // cleared here by hand.
        mQuitPopup->removeFromParent();
        undoQuit();
        return;
    }

    if (isNodeVisible(mQuestion.layout())) {
        // Back answers "no" where there is such an answer. If neither button takes the press, as
        // may be while the spinner turns, control goes on to the quit popup below.
        if (mQuestion.press("no") || mQuestion.press("ok"))
            return;
    } else if (cGenericPopup* popup = isOpen(mSaveSlots) ? mSaveSlots.get() : mSupportPopup.get(); isOpen(popup)) {
        popup->hardwareBackBtnPressed();
        return;
    }
    mQuitPopup = cQuitPopup::create();
    // Either answer in the popup runs this, after which the next back press can open a new one.
    mQuitPopup->setBackButtonCallback([this] { undoQuit(); });
    addChild(mQuitPopup);
}
