// The base of every popup: its layout and controls, the way to and from other popups, the back key, and questions
// that cannot outlive it. docs/popups.md shows a whole popup.
#pragma once

#include "game/Controls.h"

#include <initializer_list>

class cGameManager;
struct sPacketItem;

class cGenericPopup : public engine::Node, public cControls {
public:
    /// For popups whose opener decides where "back" leads.
    void setBackButtonCallback(Callback callback) { mBackButtonCallback = std::move(callback); }
    const Callback& getBackButtonCallback() const { return mBackButtonCallback; }

    /// Presses the first shown button of `backKeyPresses`.
    virtual void hardwareBackBtnPressed();

    // The history: the words of the popups that led here, joined by "|".

    /// Appends a word, or a whole history.
    virtual void pushBackHistory(const std::string& words);
    void popBackHistory();
    std::string getFirstPopupHistory() const;
    std::string getLastPopupHistory() const;
    const std::string& getPopupHistory() const { return mHistory; }

    /// True once the popup has been taken off the screen.
    bool hasLeft() const { return mLeft; }
    /// In world space, the frame and what is shown beside it: what the narrator and the HUD keep clear of. Of no size
    /// for a popup without a frame.
    engine::Rect footprint() const;

protected:
    /// What `loadPopup` adds to the layout.
    enum class Backing { DarkAndScaled, None };

    /// The body of a popup's `create`: makes one and runs its public `init`; null when that fails.
    template <class Popup, class... Args>
    static Popup* createPopup(Args&&... args)
    {
        auto* popup = engine::make<Popup>();
        return popup->init(std::forward<Args>(args)...) ? popup : nullptr;
    }

    static cGameManager* game();

    /// Makes the file this popup's `layout()`. False when it cannot be loaded; the controls then do nothing.
    bool loadPopup(std::string_view file, Backing backing = Backing::DarkAndScaled);
    /// The buttons that stand for the back key, in order of preference.
    void backKeyPresses(std::vector<std::string> paths) { mBackKeyPaths = std::move(paths); }

    // Leaving. The popup stays usable until the end of the frame. Given a null popup, these do nothing.

    /// Back to the town.
    void close();
    /// Closes before queuing, so that the reward's popup finds the layer free.
    void closeAndQueue(const sPacketItem& packet);
    /// Forward: `child` gets this popup's history, followed by `ownWord` when given.
    void openChild(cGenericPopup* child, const std::string& ownWord = {});
    /// Back: `parent` gets this popup's history without its last word.
    void returnTo(cGenericPopup* parent);
    /// Sideways: `next` gets `history` alone.
    void replaceWith(cGenericPopup* next, const std::string& history = {});

    // Questions. One still open when the popup leaves is withdrawn, with no action and no charge.

    /// A yes/no bar that closes itself on either answer.
    void ask(const std::string& question, Callback onYes, Callback onNo = {}, BarStyle style = BarStyle::Red);
    /// The price is taken after `onYes`. False when the balance is short, which the player is told.
    bool askUtopium(int price, Callback onYes, Callback onNo = {}, const std::string& textKey = {});
    bool askChroma(int price, Callback onYes, Callback onNo = {}, const std::string& textKey = {});
    /// The narrator reads `key`1, `key`2 and so on.
    void showIntro(const std::string& key, Callback onDone = {});
    /// True while one of the above waits for the player. Use it in place of a "busy" flag, which could stick.
    bool isAsking() const;

    /// `callback`, made to do nothing once the popup has left. Wrap whatever is handed to something longer-lived.
    Callback whileOpen(Callback callback);
    /// Runs `action` after a delay, unless the popup has left by then.
    void after(float seconds, Callback action);
    /// After a delay, points the tutorial's hand at `spot`, given in fractions of the target's size.
    void pointHandAt(Part target, engine::Vec2 spot, float delay);

    /// Sizes a popup to what it holds: the frame ("bgsprite", "paper") and `shortened` end `spare` points higher than
    /// the layout has them, `lifted` rise with their foot, and the popup stays centred. Each call replaces the last.
    void shortenFrame(float spare, std::initializer_list<Part> shortened = {}, std::initializer_list<Part> lifted = {});
    float frameSpare() const { return mFrameSpare; }
    /// Counts a part that stands outside the frame, such as a note, in the footprint while it is shown.
    void standsBesideFrame(Part part);

    /// The popup has left, by any route. It is no longer the current one, and its questions are gone.
    virtual void onLeave() {}

    void onEnter() override;
    void onExit() final;

private:
    Callback mBackButtonCallback;
    std::string mHistory;
    std::vector<std::string> mBackKeyPaths;
    std::vector<engine::Weak<engine::Node>> mBesideFrame;
    float mFrameSpare = 0;
    bool mLeft = false;
};
