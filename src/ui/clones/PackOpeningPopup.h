// A queued reward in its sealed packet. Sliding the cutter across opens it, and the reward card takes over.
#pragma once

#include "game/GenericPopup.h"
#include "save/PacketItem.h"

class cPackOpeningPopup : public cGenericPopup {
public:
    static cPackOpeningPopup* create(const std::string& id, PacketType type, std::int64_t amount)
    {
        return createPopup<cPackOpeningPopup>(id, type, amount);
    }
    bool init(const std::string& id, PacketType type, std::int64_t amount);

    void initMultiTouch();
    void deinitMultiTouch();
    /// A packet cannot be put away: the key asks whether to quit.
    void hardwareBackBtnPressed() override;

private:
    /// Also cuts the source off the id.
    void chooseArt();
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded();
    void checkPageAchievements() const;
    void discardBrokenPacket();

    std::string mId;
    PacketType mType{};
    std::int64_t mAmount = 0;

    std::shared_ptr<engine::TouchListener> mListener;
    float mEndX = 0; ///< The cutter's track runs from minus this to this.
    float mFingerX = 0;
    bool mSlideSoundPlayed = false;
    bool mEndSoundPlayed = false;
};
