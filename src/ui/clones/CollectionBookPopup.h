// A book of sixteen slots a page, whose cards each hold a little Utopium to collect.
#pragma once

#include "ui/clones/BookPopup.h"

class cCollectionBookPopup : public cBookPopup {
public:
    /// Shows what has changed on the current page.
    void refreshCenterPage();
    /// The ids on a page; none for a page that does not exist.
    std::vector<std::string> getTemplateForPage(int page) const;

protected:
    struct sKind {
        const char* sheet;
        const char* titleKey;
        const char* slotLayout;
        PacketType cardType;
    };

    bool openBook(const sKind& kind, std::vector<std::string> ids);
    /// Sets the picture of a fresh slot.
    virtual void fillSlot(const cControls& slot, const std::string& id) const = 0;
    virtual bool hasRewardWaiting(const std::string& id) const = 0;

private:
    void makePage(engine::Node* page, int index) override;
    void slotBtnHandler(engine::TouchPhase phase, const std::string& id);

    sKind mKind{};
    std::vector<std::string> mIds;
};
