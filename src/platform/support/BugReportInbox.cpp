// The support popup's inbox, a column of chat bubbles, and the claiming of gifts from it or by code.
#include "core/Algorithms.h"
#include "core/Settings.h"
#include "core/StringHelper.h"
#include "core/TimeModule.h"
#include "core/Utilities.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "platform/support/BugReportNetworkHelper.h"
#include "platform/support/BugReportPopup.h"
#include "ui/shop/MessagePopup.h"

#include <algorithm>
#include <map>

using namespace engine;

namespace {

constexpr float kBubbleGap = 10;
// Extra background height for a bubble whose gift button is visible.
constexpr float kGiftButtonRoom = 36;
constexpr Color kIndicatorDim{166, 166, 166};
/// Longer texts are cut for the screen, so that a runaway reply cannot stall the game.
constexpr std::size_t kLongestBubbleBytes = 8000;

using DeskState = cBugReportNetworkHelper::DeskState;

/// Fits a bubble to its text: a short one shrinks, a long one scrolls inside. Returns the bubble's height.
float fitBubble(const cControls& half, float textHeight, float roomBelow)
{
    auto* view = half.part<ScrollView>("msg_scrollview");
    auto* background = half.part<Sprite>("bgsprite");
    Node* label = half.part("msg_scrollview/text");
    if (!view || !background || !label)
        return 0;

    // The view's size in the layout is the most a bubble shows at once. With a view 100 high in a
    // background of 150, a text of 40 leaves 60 spare, so the background becomes 90, or 126 with
    // room for a gift button. A text of 250 leaves nothing spare and scrolls.
    const Size full = view->contentSize();
    const bool scrolls = textHeight > full.height;
    const float spare = scrolls ? 0 : full.height - textHeight;
    view->setTouchEnabled(scrolls);
    view->setScrollBarEnabled(scrolls);
    view->setInnerSize({full.width, textHeight});
    // Taken from the size the view reports back, so the text starts at the top of whatever inner
    // area it settled on.
    label->setPositionY(view->innerSize().height);
    if (Node* indicator = half.show("scroll_indicator", scrolls); indicator && scrolls)
        cGameManager::pulseNode(indicator, 1, kIndicatorDim, kWhite);
    // Moves the button up by the height the bubble loses, so that it stays with the shortened
    // background.
    if (Node* gift = half.findPart("gift_btn"))
        gift->setPositionY(gift->position().y + spare);

    const Size size = background->contentSize();
    background->setFixedSize({size.width, size.height - spare + roomBelow});
    return background->contentSize().height;
}

} // namespace

void cBugReportPopup::bindInboxAndCode()
{
    const cControls inbox = within("compensation_page");
    inbox.setText("title_label", "bug_report_view_logs_title");
    inbox.onTap("ui_base/left_button", [this] { backBtnHandler(); });
    inbox.onTap("ui_base/exit_button", [this] { exitBtnHandler(); });
    // An empty id claims every gift that is waiting.
    inbox.onTap("ui_base/action_btn/button", [this] { collectionBtnHandler(""); });
    inbox.setText("ui_base/action_btn/text", "bug_report_claim_all_label");

    const cControls code = within("enter_code_page");
    setUpField(kCodeField, "bug_report_enter_code_place_holder");
    code.onTap("submit_button/button", [this] { submitCodeBtnHandler(); });
    code.setText("submit_button/text", "bug_report_popup_submit_btn");
    code.setText("step_label", "bug_report_enter_code_label");
}

// Rebuilds the whole column from the client's messages, so it can be called again whenever they
// change. It returns before touching the unread marks if the layout lacks the scroll view or
// column.
void cBugReportPopup::InitChat()
{
    auto* chat = part<ScrollView>("compensation_page/chat_scrollview");
    Node* column = part("compensation_page/chat_scrollview/btn_base");
    if (!chat || !column)
        return;

    column->removeAllChildren();
    const std::vector<GiftItem>& messages = client().getMessages();
    const DeskState desk = client().getDeskState();
    const auto notice = [](const char* key) {
        return GiftItem{.author_field = "user_id", .content = localized(key), .unseen = false};
    };
    // y is the top of the next bubble and runs down from 0. Bubbles of 100 and 60 take it from -10
    // to -120 and then -190, which makes the inner height 190. The messages are asked for in
    // descending order, so walking them backwards puts the last of the conversation at the bottom,
    // where the view jumps to.
    float y = -kBubbleGap;
    for (auto message = messages.rbegin(); message != messages.rend(); ++message)
        y -= addBubble(column, y, *message) + kBubbleGap;
    // What is shown may be out of date, and the answer the player looks for may be missing from it.
    if (desk == DeskState::Unreachable)
        y -= addBubble(column, y, notice("Error_ServiceUnavailable"));
    else if (messages.empty()) // Until the desk has answered, an empty inbox only waits.
        y -= addBubble(column, y, notice(desk == DeskState::Reached ? "bug_report_no_convo" : "GenericPopup_Message"));
    // A single waiting gift has its own button in its bubble, so claiming all is offered from two
    // on.
    show("compensation_page/ui_base/action_btn", std::ranges::count_if(messages, &GiftItem::awaitsClaim) > 1);

    chat->setInnerSize({chat->contentSize().width, -y});
    // The bubbles hang below the column's origin at negative heights, so the origin goes to the
    // top of the inner area.
    column->setPositionY(chat->innerSize().height);
    chat->jumpToBottom();

    // Must follow the building of the bubbles, which read each message's unseen flag for their new
    // mark. Emptying the stored ids also makes the next reply treat these messages as seen.
    settings::kBugReportNewNotif.set(false);
    settings::kBugReportUnseenMessages.set("");
    client().SetMessagesToAlreadyRead();
    UpdateNewMessageThumb();
}

float cBugReportPopup::addBubble(Node* column, float top, const GiftItem& message)
{
    const cControls bubble(loadLayout("Generic/ChatBubble.csb"));
    // A bubble that did not load counts as 0 high, so only the gap is added for it.
    if (!bubble.layout())
        return 0;
    bubble.layout()->setPositionY(top);
    column->addChild(bubble.layout());

    const bool fromSupport = message.isFromSupport();
    bubble.show("dev", fromSupport);
    bubble.show("user", !fromSupport);
    bubble.show("dev/new_notif_spr", message.unseen);
    const cControls half = bubble.within(fromSupport ? "dev" : "user");
    // Building the text also switches the gift button on, so its visibility can be read only after
    // this line.
    const Text* label = half.setString("msg_scrollview/text", bubbleText(half, message));
    const Node* gift = half.findPart("gift_btn");
    return fitBubble(half, label ? label->boundingBox().size.height : 0,
                     gift && gift->isVisible() ? kGiftButtonRoom : 0);
}

/// Also offers the gift's button, when there is something to collect.
std::string cBugReportPopup::bubbleText(const cControls& half, const GiftItem& message)
{
    std::string text = (message.title.empty() ? "" : message.title + "\n\n") + message.content;
    // Title and content share the limit. The gift lines are added after the cut, so a long message
    // still says that there is something to collect.
    text.resize(std::min(text.size(), kLongestBubbleBytes));
    // A gift that is neither collected nor holding packets gets no line and no button. The client
    // empties the packets of gifts already collected.
    if (message.gift_id.empty() || (!message.collected && message.packets.empty()))
        return text;

    if (!text.empty())
        text += "\n\n";
    if (message.collected)
        return text + localized("bug_report_collected_at", ServerTimeToLocalizedPrint(message.collected_at));
    half.show("gift_btn");
    // The id is captured by value, because a new reply replaces the client's message list while
    // this button may still be on screen.
    half.onTap("gift_btn/button", [this, id = message.gift_id] { collectionBtnHandler(id); });
    half.setText("gift_btn/text", "Achievement_Collect");
    return text + localized("bug_report_please_collect_gift");
}

std::string cBugReportPopup::ServerTimeToLocalizedPrint(const std::string& isoTime)
{
    const Seconds time = cTimeModule::Convert_ISO8601_ToEpoch(isoTime);
    // A negative time stands for a date that could not be read, and leaves the date blank in the
    // collected line.
    return time < 0 ? "" : trimmed(cUtilities::getLocalizeTimePrint(cTimeModule::GetTimePrint(time), time));
}

// The client has already updated its messages and desk state when it calls this, so the status is
// not needed. The inbox is rebuilt only while it is open, as rebuilding marks everything as read.
void cBugReportPopup::queryMessagesCallback(int /*status*/)
{
    UpdateNewMessageThumb();
    if (mPage == PageEnum::Inbox)
        InitChat();
}

void cBugReportPopup::collectionBtnHandler(const std::string& giftId)
{
    using Kind = cBugReportNetworkHelper::RequestKind;
    if (mustWait())
        return;
    // Set before the claim starts: with nothing to claim, ClaimGift puts the kind back to None,
    // and setting it afterwards would leave a claim pending that no reply ends.
    client().setPendingKind(giftId.empty() ? Kind::ClaimAll : Kind::ClaimOne);
    client().setRequestSuccessCB([this](int status) { claimGiftCallback(status); });
    client().ClaimGift(giftId);
}

// Runs once for a whole round of claims, after the last reply, with the first failure among them
// or kOk. A call that comes when no claim is pending is ignored.
void cBugReportPopup::claimGiftCallback(int status)
{
    if (!client().isClaimPending())
        return;
    if (status != support_status::kOk)
        showClaimOutcome(status);
    client().ResetTimeoutTime(true);

    if (status == support_status::kOk)
        ClosePage();
    else if (mPage == PageEnum::Inbox)
        InitChat(); // Some of several may have been granted.
}

void cBugReportPopup::showClaimOutcome(int status)
{
    const std::vector<int>& outcomes = client().getClaimOutcomes();
    // Groups the failures by status, so each reason gets one line with its count. Of four claims
    // with one paid, two failing one way and one another, the message has three lines: 1 of 4
    // paid, then the counts 2 and 1.
    std::map<int, int> failures;
    for (const int outcome : outcomes)
        if (outcome != support_status::kOk)
            ++failures[outcome];
    const auto paid = static_cast<int>(std::ranges::count(outcomes, support_status::kOk));
    // With nothing paid and a single reason, the plain message for that status says it all. An
    // empty list of outcomes also ends here.
    if (paid == 0 && failures.size() <= 1)
        return showOutcome(status);

    std::vector<std::string> lines;
    if (paid > 0)
        lines.push_back(localized("bug_report_claim_partly", paid, static_cast<int>(outcomes.size())));
    for (const auto& [failure, count] : failures)
        lines.push_back(localized("bug_report_claim_failed_some", count, localized(outcomeText(failure))));
    CreateMessagePopup()->SetupMessageText("bug_report_claim_gift", join(lines, "\n"));
}

void cBugReportPopup::submitCodeBtnHandler()
{
    // A typed code is claimed as if it were a gift id. The empty one has to be stopped here,
    // because an empty id would claim every waiting gift instead.
    if (const std::string code = typedIn(kCodeField); code.empty())
        showMessage(kReportTitle, "bug_report_code_missing");
    else
        collectionBtnHandler(code);
}
