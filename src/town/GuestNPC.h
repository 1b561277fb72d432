// Visitors who beam down beside a road and wait, with an icon overhead, until the player taps them.
#pragma once

#include "engine/scene/Sprite.h"
#include "town/PeepNPC.h"

#include <string_view>

/// Which page the guest popup opens with.
enum class GuestKind { SpecialGene = 0, Compensation = 2, MiniQuest = 3 };

class cGuestNPC : public cPeepNPC {
public:
    static constexpr float kBeamUpSeconds = 3;
    static constexpr const char* kBeamSound = "recharge_10.mp3";

    const std::string& getGuestID() const { return mGuestId; }
    /// Null until the guest appears.
    const engine::Sprite* getIcon() const { return mIcon; }
    /// Plays the beam, after which the guest is gone. A guest that has yet to appear stays.
    void beamUp();

protected:
    cGuestNPC(GuestKind kind, std::string id) : mGuestKind(kind), mGuestId(std::move(id)) {}

    virtual std::string_view getIconPicture() const = 0;
    virtual bool hasSomethingToOffer() const { return true; }
    /// By default, as the job whose id the guest was made with.
    virtual void dress(engine::Node* figure);
    void refreshIcon();

    void linkupToMgr() override;
    void onExit() override;

private:
    void initNPC() override;
    void doInactive() override;
    void doSpawn() override;
    bool doDespawn() override;
    /// Keeps the icon overhead.
    void update(float dt) override;

    void openPopup() const;
    void playBeam();
    /// Takes the icon out of the figure, so that no building hides it and it does not turn round with the guest.
    void liftIcon(engine::Node* figure);
    void showIcon(bool show);

    GuestKind mGuestKind;
    std::string mGuestId;
    engine::Weak<engine::Sprite> mIcon;
    engine::Vec2 mIconPlace; ///< in the figure
    bool mLeaving = false;
};

/// Brings a special job that the player is owed.
class cSpecialGeneGuestNPC : public cGuestNPC {
public:
    static constexpr int kJobNumber = 2001;

    /// Each guest's `create` gives null when the road is not on the grid.
    static cSpecialGeneGuestNPC* create(const cBuildingSaveData* road, std::string id, int jobNumber = kJobNumber);
    explicit cSpecialGeneGuestNPC(std::string id) : cGuestNPC(GuestKind::SpecialGene, std::move(id)) {}

private:
    std::string_view getIconPicture() const override;
    void linkupToMgr() override;
    void onExit() override;
};

/// Hands out the compensation gifts.
class cCompensationGuestNPC : public cGuestNPC {
public:
    static constexpr int kJobNumber = 2002;

    static cCompensationGuestNPC* create(const cBuildingSaveData* road, std::string id);
    explicit cCompensationGuestNPC(std::string id) : cGuestNPC(GuestKind::Compensation, std::move(id)) {}

    static bool isAnythingOwed();

private:
    std::string_view getIconPicture() const override;
    bool hasSomethingToOffer() const override { return isAnythingOwed(); }
    void linkupToMgr() override;
    void onExit() override;
};

/// Offers the mini quests. Looks like one of the credit cards, and never walks.
class cMiniQuestGuestNPC : public cGuestNPC {
public:
    static cMiniQuestGuestNPC* create(const cBuildingSaveData* road, std::string id);
    explicit cMiniQuestGuestNPC(std::string id) : cGuestNPC(GuestKind::MiniQuest, std::move(id)) {}

    /// Shows a gift while some quest is fulfilled.
    void updateNotifSpr() { refreshIcon(); }
    /// The picture that the guest wears; empty until it appears.
    const std::string& getPortrait() const { return mPortrait; }

private:
    std::string_view getIconPicture() const override;
    void dress(engine::Node* figure) override;
    void stopMoveAnim() override {}
    void doIdle() override;
    void linkupToMgr() override;
    void onExit() override;

    std::string mPortrait;
};
