// The four save slots. In the town, slot 0 uploads the live save and slots 1 to 3 take copies of it. On the start
// screen it only shows what can be loaded, with the cloud save as slot 0; that screen binds the buttons itself.
#pragma once

#include "game/GenericPopup.h"

class cSaveManagerPopup : public cGenericPopup {
public:
    static constexpr int kCloudSlot = 0;
    static constexpr int kSlotCount = 4;

    static cSaveManagerPopup* create(bool load) { return createPopup<cSaveManagerPopup>(load); }
    bool init(bool load);

    /// The path of a slot's group, which holds its "btn".
    static std::string slotPath(int slot) { return "slot" + std::to_string(slot); }

    /// Describes the given save in the slot; without texts, the slot's own files.
    void setupBtn(int slot, std::string userText = {}, std::string cityText = {});
    /// Each call makes the cloud line a little smaller in Chinese, Japanese and Korean.
    void localizeAutoSaveLbl();

private:
    /// Only a slot that is `loadable` has a button on the start screen.
    void showSlot(int slot, std::string info, bool loadable = false);
    /// Puts the time of the save's last upload, if it had one, on the cloud line.
    void updateAutoSaveTime(const std::string& userText);
    /// Asks first where the slot holds a town or a city further on than the live one.
    void askToSaveToSlot(int slot);
    void saveToSlot(int slot);
    /// Asks, and saves again, where the cloud keeps a town or a city further on than the live one.
    void saveToCloud(bool replaceFurther = false);

    bool mLoadMode = false;
};
