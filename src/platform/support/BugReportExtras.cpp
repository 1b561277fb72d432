// Operations that the support popup offers beside its main flow.
#include "core/Settings.h"
#include "core/StringHelper.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "game/GameManager.h"
#include "platform/support/BugReportNetworkHelper.h"
#include "platform/support/BugReportPopup.h"
#include "ui/shop/MessagePopup.h"

using namespace engine;

std::string cBugReportPopup::getUsername()
{
    return settings::kUsername.get();
}

std::string cBugReportPopup::getUserEmail()
{
    return settings::kUserEmail.get();
}

void cBugReportPopup::GoToMainPage()
{
    if (isInGame())
        gotoPage(PageEnum::Main);
    else
        ClosePage();
}

void cBugReportPopup::SubmitCode()
{
    const std::string code = typedIn(kCodeField);
    // Returns before anything is sent, so an empty code never reaches the gift lookup.
    if (code.empty())
        return showMessage(kReportTitle, "bug_report_message_missing");

    client().CheckGiftWithCode(code);
    closeKeyboard();
    cMessagePopup* waiting = CreateMessagePopup();
    waiting->SetupMessage("message_popup_fetch_code", "fetching_gift");
    // With the button off, the player cannot use it to dismiss the message while the code is being
    // looked up.
    waiting->ToggleOkayButton(false);
}

bool cBugReportPopup::IsPointInsideSquare(Vec2 point, Vec2 topLeft, Vec2 bottomRight)
{
    // The y axis points up, so topLeft has the larger y, and the edges count as inside. With
    // corners (0, 10) and (20, 0), the point (20, 0) is in and (20, -1) is out.
    return point.x >= topLeft.x && point.x <= bottomRight.x && point.y <= topLeft.y && point.y >= bottomRight.y;
}

bool cBugReportPopup::OnTouchBegan(const Touch& touch)
{
    for (const char* path : {kCodeField, kNameField, kEmailField}) {
        if (auto* field = part<TextField>(path);
            field && field->isShown() && field->containsWorldPoint(touch.location)) {
            field->attachKeyboard();
            return true;
        }
    }
    return false;
}

void cBugReportPopup::turnRecord(int step)
{
    playTapSound();
    // The step may leave the range; the page update brings it back. At record 3 of 3, a step of 1
    // gives 4, which is clamped to 3.
    mRecord += step;
    UpdateCompensationPage();
}

void cBugReportPopup::UpdateCompensationPage()
{
    const std::vector<GiftItem>& records = client().getMessages();
    if (records.empty())
        return;
    // mRecord counts from 1, hence the 1 taken off for the index. The empty check must stay ahead
    // of this, since std::clamp needs an upper bound no lower than 1.
    mRecord = std::clamp(mRecord, 1, static_cast<int>(records.size()));
    const std::string& content = records[static_cast<std::size_t>(mRecord - 1)].content;
    setString(findPart("compensation_page/record_label"), StringHelper::HandleEscapeCharacter(content));
    if (auto* previous = findPart<Button>("compensation_page/prev_button")) {
        previous->setEnabled(records.size() > 1);
        previous->setBright(records.size() > 1);
    }
}
