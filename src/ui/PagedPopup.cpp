/*
 * Keeps up to three page nodes inside one view and turns pages by shifting that view and passing
 * the nodes on from one role to the next. Arrows and long drags both end in turnPage, which builds
 * just the page that newly comes within reach, while shorter drags let the view slide back.
 * setUpPager records the geometry that positions are measured from, so it has to run before
 * resetPageBase.
 */
#include "ui/PagedPopup.h"

#include "engine/action/Actions.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"

#include <fmt/core.h>

#include <cmath>

using namespace engine;

namespace {

constexpr float kDragThreshold = 5;
constexpr float kSlideSeconds = 0.4f;
constexpr int kSlideTag = 566;
/// Neighbouring pages lie this share of the screen's width apart, and one point more.
constexpr float kPageDistanceShare = 0.75f;

} // namespace

void cPagedPopup::setUpPager(std::string pageLayout)
{
    mPageView = part("pagebase/pageviewbase");
    if (!mPageView)
        return;
    if (auto* base = findPart<Widget>("pagebase"))
        base->setSwallowTouches(false);

    mPageLayout = std::move(pageLayout);
    mRestPosition = mPageView->position();
    mHalfBaseWidth = mPageView->parent()->contentSize().width / 2;
    // On a visible width of 1000 the pages lie 751 points apart.
    mPageDistance = kPageDistanceShare * Director::instance().visibleRect().size.width + 1;

    onTap("ui_base/left_button", [this] { arrowTapped(-1); });
    onTap("ui_base/right_button", [this] { arrowTapped(1); });
    initMultiTouch();
}

void cPagedPopup::resetPageBase(int pageCount, int currentPage)
{
    if (!mPageView)
        return;
    mPageCount = pageCount;
    mCurrentPage = currentPage;
    mPageView->stopAllActions();
    mPageView->removeAllChildren();
    mPageView->setPosition(mRestPosition);

    buildPage(mCenterPage, 0);
    buildPage(mRightPage, 1);
    buildPage(mLeftPage, -1);
    updatePageUI();
}

void cPagedPopup::buildPage(Weak<Node>& page, int side)
{
    const int index = mCurrentPage + side;
    page = hasContent(index) ? loadLayout(mPageLayout) : nullptr;
    if (!page)
        return;
    page->setPosition({side * mPageDistance, 0});
    mPageView->addChild(page);
    makePage(page, index);
}

void cPagedPopup::updatePageUI()
{
    const int first = getFirstNumberedPage();
    show("ui_base/left_button", mCurrentPage > first);
    show("ui_base/right_button", mCurrentPage + 1 < mPageCount);
    setString("ui_base/page_number", fmt::format("{}/{}", mCurrentPage - first + 1, mPageCount - first));
}

void cPagedPopup::turnPage(int direction)
{
    const int next = mCurrentPage + direction;
    // The bounds follow the page count and not hasContent, so a page without content can still
    // become the current one, with a null centre page.
    if (next < 0 || next >= mPageCount)
        return;
    mCurrentPage = next;

    Weak<Node>& ahead = direction > 0 ? mRightPage : mLeftPage;
    Weak<Node>& behind = direction > 0 ? mLeftPage : mRightPage;
    // This page would now lie two places away. Turning from page 3 to 4 drops page 2, makes 3 the
    // left page and 4 the centre, and builds 5.
    mPageView->removeChild(behind);
    behind = std::exchange(mCenterPage, ahead);

    // The view moves one way and its pages the other, so nothing jumps on screen.
    const float step = direction * mPageDistance;
    // With pages 751 apart, a turn to the right moves the view by +751 and the new centre page
    // from 751 to 0. The slide below then brings the view back to rest.
    mPageView->setPositionX(mPageView->position().x + step);
    if (behind)
        behind->setPositionX(-step);
    if (mCenterPage)
        mCenterPage->setPositionX(0);
    // Up to here `ahead` still refers to the node that has become the centre. buildPage overwrites
    // it with the next page, or with null where there is none.
    buildPage(ahead, direction);

    slideToRest(ease::quadOut);
    updatePageUI();
    onPageTurned();
}

void cPagedPopup::arrowTapped(int direction)
{
    // A tap during a slide ends that slide at once. Otherwise turnPage would add its step to a
    // view that is still off its resting place, and quick taps would pile up the offsets.
    if (mPageView->hasAction(kSlideTag)) {
        mPageView->stopAllActions();
        mPageView->setPosition(mRestPosition);
    }
    turnPage(direction);
}

void cPagedPopup::scrollBackToCenterPage()
{
    slideToRest(ease::expoOut);
}

void cPagedPopup::slideToRest(const Easing& easing)
{
    mPageView->stopAction(kSlideTag);
    mPageView->runAction(act::moveTo(kSlideSeconds, mRestPosition).eased(easing), kSlideTag);
}

void cPagedPopup::shiftContentsHorizontally(float offset)
{
    mPageView->stopAction(kSlideTag);
    mPageView->setPositionX(mHalfBaseWidth + offset);
}

void cPagedPopup::initMultiTouch()
{
    if (mListener)
        return;
    mListener = addTouchListener({
        .began = [this](const Touch& touch) { return onTouchBegan(touch); },
        .moved = [this](const Touch& touch) { onTouchMoved(touch); },
        .ended = [this](const Touch& touch) { onTouchEnded(touch); },
        .cancelled = [this](const Touch& touch) { onTouchEnded(touch); },
    });
}

void cPagedPopup::deinitMultiTouch()
{
    // Clearing the member lets initMultiTouch register a new listener later.
    if (mListener)
        removeListener(std::exchange(mListener, nullptr));
}

bool cPagedPopup::onTouchBegan(const Touch& touch)
{
    // A second finger would turn the first one's drag back into a tap, and strand the pages where they are.
    if (mFinger && *mFinger != touch.id)
        return false;
    mFinger = touch.id;
    mTap = true;
    return true;
}

void cPagedPopup::onTouchMoved(const Touch& touch)
{
    if (const float drag = dragOf(touch); std::abs(drag) > kDragThreshold) {
        mTap = false;
        shiftContentsHorizontally(drag);
    }
}

void cPagedPopup::onTouchEnded(const Touch& touch)
{
    mFinger.reset();
    // Still a tap, so this touch has not moved the view and nothing has to slide back.
    if (mTap)
        return;
    const float drag = dragOf(touch);
    // The page limits are checked here as well, because turnPage returns without a slide at either
    // end and would leave the view where the finger let go.
    if (drag > mHalfBaseWidth && mCurrentPage > 0)
        scrollToLeftPage();
    else if (drag < -mHalfBaseWidth && mCurrentPage + 1 < mPageCount)
        scrollToRightPage();
    else
        scrollBackToCenterPage();
}

float cPagedPopup::dragOf(const Touch& touch) const
{
    // Both points are converted with the view where it is now, so its own shift cancels out of the
    // difference.
    return mPageView->convertToLocal(touch.location).x - mPageView->convertToLocal(touch.start).x;
}
