/*
 * Shows one scrolling list of rows that a subclass supplies by name, and refills it in place when
 * another name is asked for. `setUpCatalogue` comes first: it loads the layout, takes the
 * measurements that later lists rely on and shows the first list. `createList` then swaps the
 * rows, fits the frame and the scroll area to their count and lets the subclass react. A touch
 * listener keeps a drag flag, which the rows' tap handlers check so that scrolling over a row does
 * not open it.
 */
#include "ui/building/CataloguePopup.h"

#include "engine/layout/Layout.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/GameManager.h"
#include "save/ShopOfferSystem.h"
#include "ui/building/BuildingPreviewPopup.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr float kRowHeight = 40;
constexpr float kListMargin = 8;
/// Below the rows of a short list, for the skyline at the foot of the well.
constexpr float kSkylineRoom = 96;
/// A finger that stays this close to where it came down is tapping.
constexpr float kTapReach = 10;

} // namespace

void cCataloguePopup::setUpCatalogue(std::string_view titleKey, const std::string& firstList)
{
    loadPopup("buildmenu_ui/buildnav_ui.csb");
    setText("buildings_label", titleKey);
    onTap("exit_button/button", [this] { close(); });
    onTap("back_button/button", [this] { goBack(); });
    backKeyPresses({"back_button/button", "exit_button/button"});

    mScrollView = part<ScrollView>("scrollnode/scrollview");
    mRows = cControls(mScrollView).part("btn_base");
    if (!mRows)
        return;
    // The placeholder goes with the first `createList`, which clears the rows node, so its height
    // is kept here.
    if (const Node* placeholder = mRows->require("btn0"))
        mFirstRowY = placeholder->position().y;
    // Taken before `fitToRows` first shortens the frame, since each list is measured against the
    // full height.
    mTallestList = mScrollView->contentSize().height;
    mScrollView->setInertiaEnabled(false);
    watchForDrags();
    createList(firstList);
}

void cCataloguePopup::watchForDrags()
{
    // The scroll view only minds drags along the list; one across it is no tap either.
    mScrollView->setDragThreshold(kTapReach);
    const auto began = [this](const Touch&) {
        mDragged = false;
        return true;
    };
    const auto moved = [this](const Touch& touch) { mDragged |= touch.location.distance(touch.start) > kTapReach; };
    // The flag is cleared as a finger comes down and stays set after a long drag, even if the
    // finger returns. The touch is not swallowed, so rows and scroll view get it too.
    mRows->addTouchListener({.began = began, .moved = moved, .ended = {}, .cancelled = {}, .swallows = false});
}

void cCataloguePopup::createList(std::string listName)
{
    if (!mRows)
        return;
    mListName = std::move(listName);
    const sList list = makeList(mListName);
    showBanner(list);

    mRows->removeAllChildren();
    int count = 0;
    for (const sRow& row : list.rows)
        addRow(row, count++);
    fitToRows(count);
    // Five rows need 5 * 40 + 8 = 208. The rows run downwards, so their node then moves to the top
    // of the inner area, which must have its new size by then.
    mScrollView->setInnerSize({mScrollView->contentSize().width, kRowHeight * static_cast<float>(count) + kListMargin});
    mRows->setPositionY(mScrollView->innerSize().height);
    onListShown();
}

void cCataloguePopup::fitToRows(int count)
{
    // Three rows need 3 * 40 + 8 + 96 = 224, so a view 400 high loses 176. Eight rows need 424,
    // and the frame keeps its full height.
    const float needed = kRowHeight * static_cast<float>(count) + kListMargin + kSkylineRoom;
    shortenFrame(std::max(0.0f, mTallestList - needed), {"well", mScrollView}, {"skyline"});
}

void cCataloguePopup::showBanner(const sList& list)
{
    const bool hinted = !list.hint.empty();
    setPicture("emblem", list.emblem);
    setString("hints_label", list.hint);
    show("hints_label", hinted);
    setString("heading_label", list.heading);
    if (Node* heading = part("heading_label"), *spot = part(hinted ? "heading_above_hint" : "heading_alone");
        heading && spot)
        heading->setPosition(spot->position());
}

void cCataloguePopup::addRow(const sRow& row, int place)
{
    Node* node = loadLayout("Generic/ThinButton.csb");
    if (!node)
        return;
    node->setName("btn" + std::to_string(row.number.value_or(place)));
    node->setPosition({0, mFirstRowY - kRowHeight * static_cast<float>(place)});
    mRows->addChild(node);

    const cControls parts(node);
    parts.setString("text", row.label);
    parts.tint("button", row.color);
    if (row.themeSet) {
        parts.setPicture("theme_icon", row.themeSet->icon);
        parts.show("theme_icon");
    }
    // `open` is copied, because the list that holds the row is gone once `createList` returns. The
    // sound is played here, after a drag is ruled out, which is why the button itself is silent.
    const auto tapped = [this, open = row.open] {
        if (mDragged)
            return;
        playTapSound();
        open();
    };
    // A drag that starts on a button must still reach the scroll view.
    if (Button* button = parts.onTap("button", tapped, TapSound::Silent))
        button->setSwallowTouches(false);
}

void cCataloguePopup::scrollToPercent(float percent)
{
    if (mScrollView)
        mScrollView->jumpToPercent(percent);
}

Node* cCataloguePopup::firstRow() const
{
    return mRows && !mRows->children().empty() ? mRows->children().front() : nullptr;
}

void cCataloguePopup::openPreview(const std::string& kind, BuildType type, const std::string& history)
{
    cBuildingPreviewPopup* preview = cBuildingPreviewPopup::create(kind, mListName, type);
    // Handed over before this popup is replaced, so that the way back can restore the position.
    preview->setReturnScrollPercent(mScrollView->scrolledPercent());
    replaceWith(preview, history);
}

const cShopOffer* cCataloguePopup::themeSetOf(const std::string& kind)
{
    const cShopOfferSystem& offers = *game()->getShopOfferSystem();
    return offers.isTileIDFromThemeSet(kind) ? offers.getOfferWithNewTileID(kind) : nullptr;
}
