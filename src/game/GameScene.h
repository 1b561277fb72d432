// The town screen. Creating it loads the saved game and builds the HUD and the terrain; from then on it drives the
// clock, the HTTP queue and the writing of dirty saves.
#pragma once

#include "engine/scene/Node.h"

#include <string>

class cGameScene : public engine::Scene {
public:
    static constexpr int kNoSlot = -1;
    /// The numbered save slot that the start screen chose.
    static inline int sLoadSaveSlot = kNoSlot;

    static cGameScene* createScene();
    void update(float dt) override;

    /// Loads a sound downloaded cloud save, else a sound chosen slot, else the better of the main save and its backup.
    static void LoadSavesProc();
    /// False, with nothing loaded, when a text is not a sound save and `force` is not set.
    static bool LoadProc(const std::string& userText, const std::string& cityText, bool force);
    static void InitProcBetweenUserAndCityLoad();

    /// Offers to pan home while a popup is open. No button uses it: the HUD's pans at once.
    static void townHallBtnPressed();
    /// For trying things out by hand: "arrivalcenter" deletes the saves, "residence" adds a heart and "splicer" plays
    /// an arrival. No button uses it.
    void testButtonPressed(const std::string& name) const;

private:
    void init();
    void buildTown();

    engine::Node* mTopLayer = nullptr;
    bool mSkipFirstSave = true;
};
