/*
 * Runs the support popup's pages, from the player's profile to the report form, and shows how
 * requests went. It works in two settings: with a start screen it offers only profile and report,
 * and without one it is in the game and has the main page, inbox and codes too. Button handlers
 * check the input, set a callback on the network client and then send. The callback shows the
 * outcome, clears the pending request and moves on, in that order, because the message title
 * depends on what is pending. The callbacks hold `this`, so onLeave removes them.
 */
#include "platform/support/BugReportPopup.h"

#include "core/Algorithms.h"
#include "core/Settings.h"
#include "core/TextDatabase.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "game/GameManager.h"
#include "platform/support/BugReportNetworkHelper.h"
#include "ui/building/TownHallPopup.h"
#include "ui/shop/MessagePopup.h"

using namespace engine;
using Page = cBugReportPopup::PageEnum;
using RequestKind = cBugReportNetworkHelper::RequestKind;

namespace {

// gotoPage shows the one entry that matches and hides the others, so a new page must be listed
// here to appear.
constexpr std::pair<Page, const char*> kPages[] = {
    {Page::Main, "Main Page"},          {Page::Profile, "page_1"},       {Page::Report, "page_2"},
    {Page::Inbox, "compensation_page"}, {Page::Code, "enter_code_page"},
};

struct MainButton {
    const char* name;
    const char* textKey;
    Page page;
};

// The label of each button is found by adding "_lbl" to its name, as in "make_report_btn_lbl".
constexpr MainButton kMainButtons[] = {
    {"make_report_btn", "bug_report_write_report", Page::Report},
    {"compensation_btn", "bug_report_view_logs", Page::Inbox},
    {"enter_code_btn", "bug_report_claim_gift_code", Page::Code},
    {"edit_profile_btn", "bug_report_edit_profile", Page::Profile},
};

constexpr std::uint8_t kUnavailableOpacity = 128;
constexpr const char* kFormViews[] = {"page_2/topic_scrollview", "page_2/report_scrollview"};
constexpr char kChatView[] = "compensation_page/chat_scrollview";

// The id is stored once the desk has accepted a registration; until then most of the main page is
// disabled.
bool isRegistered()
{
    return !settings::kDistinctId.get().empty();
}

/// The key of what is wrong with a profile, or null.
const char* profileFault(const std::string& name, const std::string& email)
{
    if (name.empty())
        return "bug_report_name_missing";
    if (email.empty())
        return "bug_report_email_missing";
    // Asks only for an "@" and a dot somewhere in the text. It catches slips in typing and does
    // not prove that the address exists.
    return contains(email, "@") && contains(email, ".") ? nullptr : "bug_report_email_invalid";
}

} // namespace

cBugReportNetworkHelper& cBugReportPopup::client()
{
    return *cBugReportNetworkHelper::getInstance();
}

bool cBugReportPopup::init(Node* startScreen)
{
    // Set before anything else, because isInGame is read from it and decides what is bound below.
    mStartScreen = startScreen;
    loadPopup("townhall_ui/bug_report_ui.csb", Backing::None);
    game()->addDarkenBlocker(this);
    // Gives up a request that an earlier popup left pending; otherwise mustWait would block the
    // back and exit buttons of this one.
    client().UpdateTimeoutTime(true);

    onTap("back_button/button", [this] { backBtnHandler(); });
    onTap("exit_button/button", [this] { exitBtnHandler(); });
    backKeyPresses({"back_button/button", "exit_button/button"});
    setText("title_label", "bug_report_popup_title");
    bindMainPage();
    bindForms();
    if (isInGame()) {
        game()->scalePopup(this);
        bindInboxAndCode();
        loadContent();
    }

    if (isRegistered() && isInGame())
        requestMessages();
    // Without a registration the profile comes first in both settings. A registered player starts
    // on the main page in the game and on the report form on the start screen.
    gotoPage(!isRegistered() ? Page::Profile : isInGame() ? Page::Main : Page::Report);
    UpdateNewMessageThumb();
    // Starts the calls to update, which keep the character counter and the time-out going.
    scheduleUpdate();
    return true;
}

void cBugReportPopup::bindMainPage()
{
    const cControls page = within("Main Page");
    for (const MainButton& button : kMainButtons) {
        page.setText(button.name + std::string("_lbl"), button.textKey);
        page.onTap(button.name, [this, target = button.page] {
            gotoPage(target);
            // gotoPage has already asked for new messages at this point.
            if (target == Page::Inbox)
                InitChat();
        });
    }
}

void cBugReportPopup::bindForms()
{
    const cControls profile = within("page_1");
    profile.onTap("next_page_btn/button", [this] { nextpageBtnHandler(); });
    profile.setText("next_page_btn/text", "bug_report_popup_next_btn");
    profile.setText("name_label", "bug_report_popup_name");
    profile.setText("email_label", "bug_report_popup_email");
    profile.setText("step_label", "bug_report_contact_desc");
    setUpField(kNameField, "bug_report_popup_name_place_holder");
    setUpField(kEmailField, "bug_report_popup_email_place_holder");
    // Filled here as well, since init calls loadContent only in the game.
    fill(kNameField, getUsername());
    fill(kEmailField, getUserEmail());

    onTap("page_2/submit_button/button", [this] { submitBtnHandler(); });
    setText("page_2/submit_button/text", "bug_report_popup_submit_btn");
    setText("page_2/note_label", "bug_report_attachments");
    setUpField(kTopicField, "bug_report_topic_place_holder");
    setUpField(kMessageField, "bug_report_popup_message_place_holder");
}

void cBugReportPopup::setUpField(std::string_view path, std::string_view placeholderKey)
{
    // A field that the layout lacks is skipped here and in fill, and reads as empty in typedIn.
    if (auto* field = part<TextField>(path)) {
        cTextDatabase::getInstance()->ApplyStyle(field);
        field->setPlaceholder(localized(placeholderKey));
    }
}

std::string cBugReportPopup::typedIn(std::string_view path) const
{
    const auto* field = part<TextField>(path);
    return field ? field->string() : "";
}

void cBugReportPopup::fill(std::string_view path, std::string text)
{
    if (auto* field = part<TextField>(path))
        field->setString(std::move(text));
}

void cBugReportPopup::closeKeyboard()
{
    // Takes the focus from whichever field has it.
    Director::instance().input().setFocus(nullptr);
}

// Hands over all four fields, though the client keeps only the message and the topic.
void cBugReportPopup::saveContent()
{
    client().SaveContent(typedIn(kNameField), typedIn(kEmailField), typedIn(kMessageField), typedIn(kTopicField));
}

void cBugReportPopup::loadContent()
{
    fill(kNameField, getUsername());
    fill(kEmailField, getUserEmail());
    fill(kMessageField, client().getSavedMessage());
    fill(kTopicField, client().getSavedTopic());
}

void cBugReportPopup::gotoPage(Page page)
{
    // The field being typed in may be on the page that is about to be hidden.
    closeKeyboard();
    mPage = page;
    for (const auto& [shownFor, name] : kPages)
        show(name, shownFor == page);
    // A form opens at its first line, and the conversation at its latest message.
    for (const char* form : kFormViews)
        if (auto* view = part<ScrollView>(form))
            view->jumpToTop();
    // What follows concerns the footer, the main page and the inbox, which the start screen does
    // not have.
    if (!isInGame())
        return;

    if (auto* chat = part<ScrollView>(kChatView))
        chat->jumpToBottom();
    // The inbox alone hides the footer. onLeave brings it back in case the popup closes from
    // there.
    game()->toggleFooterDisplay(page != Page::Inbox);
    refreshMainButtons();
    if (page == Page::Profile) {
        // Filled afresh on each visit, so edits that were left without pressing Next do not
        // linger.
        fill(kNameField, getUsername());
        fill(kEmailField, getUserEmail());
    } else if (page == Page::Inbox) {
        requestMessages();
    }
}

void cBugReportPopup::refreshMainButtons()
{
    const cControls page = within("Main Page");
    for (const MainButton& entry : kMainButtons) {
        // Before registration only the profile can be opened, since that is where registering
        // starts.
        const bool available = isRegistered() || entry.page == Page::Profile;
        auto* button = page.part<Button>(entry.name);
        Node* label = page.part(entry.name + std::string("_lbl"));
        if (!button || !label)
            continue;
        button->setEnabled(available);
        button->setOpacity(available ? 255 : kUnavailableOpacity);
        // The label is dimmed along with its button: 128 of 255 when unavailable, 255 otherwise.
        label->setOpacity(button->opacity());
    }
}

void cBugReportPopup::UpdateNewMessageThumb()
{
    show("Main Page/compensation_btn/alert_icon", settings::kBugReportNewNotif.get());
}

void cBugReportPopup::requestMessages()
{
    // Set again with each request, because onLeave clears it when a popup goes.
    client().setQueryMessagesSuccessCB([this](int status) { queryMessagesCallback(status); });
    client().RequestQueryMessages();
}

void cBugReportPopup::nextpageBtnHandler()
{
    closeKeyboard();
    const std::string name = typedIn(kNameField);
    const std::string email = typedIn(kEmailField);
    // A fault ends the handler before anything is stored, so the settings keep the last profile
    // that passed.
    if (const char* fault = profileFault(name, email))
        return showMessage(kReportTitle, fault);

    settings::kUsername.set(name);
    settings::kUserEmail.set(email);
    // A registered player who edits the profile only changes the settings, and no request is sent.
    if (!isRegistered()) {
        client().setRequestSuccessCB([this](int status) { registerUserCallback(status); });
        client().RequestDistinctID();
    }
    // Does not wait for the registration's reply. Until it comes, the submit, back and exit
    // handlers are held up by mustWait.
    gotoPage(isInGame() ? Page::Main : Page::Report);
}

void cBugReportPopup::registerUserCallback(int status)
{
    // Read first, because ResetTimeoutTime below sets the pending kind to None.
    const bool wasRegistering = client().getPendingKind() == RequestKind::Register;
    if (wasRegistering && status == support_status::kOk)
        showMessage("bug_report_crm_register", "bug_report_crm_register_success");
    else if (wasRegistering)
        showOutcome(status);
    // Silent, as the outcome has been shown above and would otherwise be followed by a time-out
    // message.
    client().ResetTimeoutTime(true);

    // The new id enables the other main buttons. On the start screen a success leads to the report
    // form, and a failure leaves the page as it is.
    if (isInGame())
        refreshMainButtons();
    else if (wasRegistering && status == support_status::kOk)
        gotoPage(Page::Report);
}

void cBugReportPopup::submitBtnHandler()
{
    const std::string message = typedIn(kMessageField);
    const std::string topic = typedIn(kTopicField);
    // If both are empty, the missing message is the one named.
    if (message.empty() || topic.empty())
        return showMessage(kReportTitle, message.empty() ? "bug_report_message_missing" : "bug_report_topic_missing");
    // The client waits for one kind of reply at a time, and a registration's would be taken for the ticket's.
    if (client().getPendingKind() != RequestKind::Ticket && mustWait())
        return;

    client().setRequestSuccessCB([this](int status) { sendReportCallback(status); });
    client().SendReport(getUsername(), getUserEmail(), message, topic);
    // Kept as a draft until the desk answers: a 200 clears it in the client, while a failed ticket
    // leaves it to be sent again.
    saveContent();
    showMessage(kReportTitle, "bug_report_submitted");
    closeKeyboard();
}

void cBugReportPopup::sendReportCallback(int status)
{
    // The reply of a ticket that is no longer waited for must not clear another request or change
    // the page.
    if (client().getPendingKind() != RequestKind::Ticket)
        return;
    showOutcome(status);
    client().ResetTimeoutTime(true);
    // After a failure the form keeps its text and the page stays, so the player can submit again.
    if (status != support_status::kOk)
        return client().setRequestSuccessCB(nullptr);

    loadContent(); // The client has dropped the drafts; leaving would otherwise keep the sent report as a new one.
    requestMessages();
    GoToMainPage();
}

cMessagePopup* cBugReportPopup::CreateMessagePopup()
{
    // Only one message is up at a time; a new one takes the place of the last.
    if (mMessage)
        mMessage->removeFromParent();
    // In the game the message is a child of this popup. On the start screen it is added to that
    // screen instead, centred by AddPopuptoSplash.
    mMessage = isInGame() ? cMessagePopup::create() : cMessagePopup::createInSplashScreen();
    if (isInGame())
        addChild(mMessage, 1);
    else
        AddPopuptoSplash(mMessage);
    return mMessage;
}

void cBugReportPopup::AddPopuptoSplash(Node* node)
{
    if (!mStartScreen)
        return;
    node->setPosition(screenCenter());
    mStartScreen->addChild(node);
}

void cBugReportPopup::showMessage(std::string_view titleKey, std::string_view textKey)
{
    CreateMessagePopup()->SetupMessage(titleKey, textKey);
}

// Call it while the request is still pending. Once that is cleared, a failed claim or registration
// would appear under the report title.
void cBugReportPopup::showOutcome(int status)
{
    const char* title = client().isClaimPending()                            ? "bug_report_claim_gift"
                        : client().getPendingKind() == RequestKind::Register ? "bug_report_crm_register"
                                                                             : kReportTitle;
    showMessage(title, outcomeText(status));
}

std::string cBugReportPopup::outcomeText(int status)
{
    const std::string text = cBugReportNetworkHelper::getExceptionString(status);
    // A status without a text of its own, such as 404, is explained as a server error (500).
    return text.empty() ? cBugReportNetworkHelper::getExceptionString(support_status::kServerError) : text;
}

bool cBugReportPopup::mustWait()
{
    const bool pending = client().getPendingKind() != RequestKind::None;
    if (pending)
        dropWaitNotif();
    return pending;
}

// On the start screen nothing is shown, so a tap during a request simply has no effect there.
void cBugReportPopup::dropWaitNotif()
{
    if (isInGame())
        game()->dropNotice(localized("bug_report_processing_request"));
}

void cBugReportPopup::exitBtnHandler()
{
    if (!mustWait())
        ClosePage();
}

void cBugReportPopup::ClosePage()
{
    // The start screen's popup is just taken off its parent, as there is no game UI behind it to
    // refresh.
    if (!isInGame())
        return removeFromParent();
    close();
    game()->forceUIProc(); // Gifts that were claimed here.
}

void cBugReportPopup::backBtnHandler()
{
    if (mustWait())
        return;
    // On the start screen, back leads from the report to the profile, and from the profile out of
    // the popup.
    if (!isInGame())
        return mPage == Page::Report ? gotoPage(Page::Profile) : ClosePage();
    // Other pages lead back to the main page. The exception is the profile of an unregistered
    // player, which goes on to the town hall popup like the main page itself.
    if (mPage != Page::Main && (mPage != Page::Profile || isRegistered()))
        return gotoPage(Page::Main);
    replaceWith(cTownHallPopup::create());
    game()->forceUIProc();
}

void cBugReportPopup::hardwareBackBtnPressed()
{
    // An open message takes the key first, so one press closes the message and not the popup under
    // it.
    if (mMessage && !mMessage->hasLeft())
        mMessage->hardwareBackBtnPressed();
    else
        cGenericPopup::hardwareBackBtnPressed();
}

void cBugReportPopup::update(float /*dt*/)
{
    setNumber("page_2/text_counter/count_lbl", std::ssize(typedIn(kMessageField)));
    // Without `force` this does nothing until a deadline is set and reached.
    client().UpdateTimeoutTime(false);
}

void cBugReportPopup::onLeave()
{
    // Both callbacks capture this popup, and a reply may still arrive after it has gone. The
    // pending kind stays set, and the next popup's init clears it.
    client().setQueryMessagesSuccessCB(nullptr);
    client().setRequestSuccessCB(nullptr);
    if (isInGame()) {
        saveContent(); // Here, so that the drafts also outlast a reward that closes the popup.
        game()->toggleFooterDisplay(true);
    }
}
