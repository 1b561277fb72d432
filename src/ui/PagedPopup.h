// A popup whose content lies on pages that are swiped, or turned with arrows. Only the current page and its two
// neighbours exist at any time.
//
// Its layout holds "pagebase/pageviewbase", which carries the pages and rests at half the width of "pagebase", and in
// "ui_base" the "left_button", "right_button" and "page_number". Buttons on a page should not swallow touches, or a
// swipe cannot start on them.
#pragma once

#include "engine/action/Easing.h"
#include "game/GenericPopup.h"

#include <optional>

class cPagedPopup : public cGenericPopup {
public:
    int getCurrentPage() const { return mCurrentPage; }
    int getPageCount() const { return mPageCount; }

    void scrollToLeftPage() { turnPage(-1); }
    void scrollToRightPage() { turnPage(1); }
    void scrollBackToCenterPage();
    /// Puts the pages that far beside their resting place.
    void shiftContentsHorizontally(float offset);

protected:
    /// Call once the layout is loaded, and then `resetPageBase`. Each page is a copy of `pageLayout`.
    void setUpPager(std::string pageLayout);
    /// Throws the pages away and builds those around `currentPage`.
    void resetPageBase(int pageCount, int currentPage = 0);
    void initMultiTouch();
    void deinitMultiTouch();

    /// Null when the current page has no content. Already set while `makePage` fills it.
    engine::Node* getCenterPage() const { return mCenterPage; }
    /// True from the start of a touch until it turns into a drag.
    bool isTap() const { return mTap; }
    void cancelTap() { mTap = false; }

    virtual void makePage(engine::Node* page, int index) = 0;
    /// A page without content gets no node.
    virtual bool hasContent(int index) const { return index >= 0 && index < mPageCount; }
    /// The page that is numbered 1. Those before it are reached only by swiping.
    virtual int getFirstNumberedPage() const { return 0; }
    /// Sets the arrows and the page number, after every reset and turn.
    virtual void updatePageUI();
    virtual void onPageTurned() {}

private:
    /// Builds the page `side` places from the current one.
    void buildPage(engine::Weak<engine::Node>& page, int side);
    void turnPage(int direction);
    void arrowTapped(int direction);
    void slideToRest(const engine::Easing& easing);

    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    float dragOf(const engine::Touch& touch) const;

    std::string mPageLayout;
    engine::Weak<engine::Node> mPageView;
    engine::Weak<engine::Node> mLeftPage;
    engine::Weak<engine::Node> mCenterPage;
    engine::Weak<engine::Node> mRightPage;
    engine::Vec2 mRestPosition;
    float mHalfBaseWidth = 0; ///< Also how far a drag must go to turn the page.
    float mPageDistance = 0;
    int mCurrentPage = 0;
    int mPageCount = 0;

    std::shared_ptr<engine::TouchListener> mListener;
    std::optional<int> mFinger;
    bool mTap = false;
};
