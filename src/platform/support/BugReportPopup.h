// The player's window onto the support desk: a profile, a report form, the inbox with its gifts, and gift codes.
// On the start screen it has only the profile and the form. The requests are cBugReportNetworkHelper's.
#pragma once

#include "game/GenericPopup.h"

class cBugReportNetworkHelper;
class cMessagePopup;
struct GiftItem;

namespace engine {
class TextField;
}

class cBugReportPopup : public cGenericPopup {
public:
    enum class PageEnum { Main, Profile, Report, Inbox, Code };

    static cBugReportPopup* create() { return createPopup<cBugReportPopup>(nullptr); }
    /// Its messages are added to `scene`.
    static cBugReportPopup* createInSplashScreen(engine::Node* scene) { return createPopup<cBugReportPopup>(scene); }
    bool init(engine::Node* startScreen);

    void setBackBtnVisible(bool visible) { show("back_button", visible); }
    void gotoPage(PageEnum page);
    void closeKeyboard();
    /// The drafts of the report, which last until the game ends.
    void saveContent();
    void loadContent();
    void UpdateNewMessageThumb();

    /// Replaces the message that is open, if any.
    cMessagePopup* CreateMessagePopup();
    /// Tells how the pending request went.
    void showOutcome(int status);
    /// On the start screen, puts `node` in the middle of it.
    void AddPopuptoSplash(engine::Node* node);

    void hardwareBackBtnPressed() override;
    void update(float dt) override;

    // The inbox and the code page (BugReportInbox.cpp)

    void InitChat();
    static std::string ServerTimeToLocalizedPrint(const std::string& isoTime);

    // Offered, but not part of the popup's present flow (BugReportExtras.cpp)

    static std::string getUsername();
    static std::string getUserEmail();
    void GoToMainPage();
    void ClosePage();
    void CollectResponse(const std::string& /*response*/) { ClosePage(); }
    void FetchResponse() {}
    /// Looks the typed code up without claiming it.
    void SubmitCode();
    static bool IsPointInsideSquare(engine::Vec2 point, engine::Vec2 topLeft, engine::Vec2 bottomRight);
    /// Gives the keyboard to the field at that touch.
    bool OnTouchBegan(const engine::Touch& touch);
    void RemoveTouchEvent() { unscheduleUpdate(); }
    // Paging through the messages one at a time.
    void prevReportBtnHandler() { turnRecord(-1); }
    void nextReportBtnHandler() { turnRecord(1); }
    void UpdateCompensationPage();

private:
    static constexpr char kReportTitle[] = "message_popup_title_bug_report";
    static constexpr char kNameField[] = "page_1/name_field";
    static constexpr char kEmailField[] = "page_1/email_field";
    static constexpr char kTopicField[] = "page_2/topic_scrollview/topic_field";
    static constexpr char kMessageField[] = "page_2/report_scrollview/report_field";
    static constexpr char kCodeField[] = "enter_code_page/code_field";

    static cBugReportNetworkHelper& client();
    bool isInGame() const { return !mStartScreen; }
    void bindMainPage();
    void bindForms();
    void bindInboxAndCode();
    void setUpField(std::string_view path, std::string_view placeholderKey);
    std::string typedIn(std::string_view field) const;
    void fill(std::string_view field, std::string text);
    void refreshMainButtons();
    void showMessage(std::string_view titleKey, std::string_view textKey);
    /// True, after telling the player, while a request is on its way.
    bool mustWait();
    void dropWaitNotif();

    void nextpageBtnHandler();
    void submitBtnHandler();
    void exitBtnHandler();
    void backBtnHandler();
    void registerUserCallback(int status);
    void sendReportCallback(int status);
    void requestMessages();
    void onLeave() override;

    /// Returns the height that the bubble takes.
    float addBubble(engine::Node* column, float top, const GiftItem& message);
    std::string bubbleText(const cControls& half, const GiftItem& message);
    void queryMessagesCallback(int status);
    void collectionBtnHandler(const std::string& giftId);
    void claimGiftCallback(int status);
    /// After several claims, what was paid and what was not, and why.
    void showClaimOutcome(int status);
    /// The key of the text that explains a status.
    static std::string outcomeText(int status);
    void submitCodeBtnHandler();
    void turnRecord(int step);

    engine::Weak<engine::Node> mStartScreen;
    engine::Weak<cMessagePopup> mMessage;
    PageEnum mPage = PageEnum::Main;
    int mRecord = 1;
};
