// What the gallery and the collection books share: pages of slots on a patterned ground, and a card that opens inside
// the book.
#pragma once

#include "save/PacketItem.h"
#include "ui/PagedPopup.h"

class cCardPopup;

class cBookPopup : public cPagedPopup {
public:
    /// Closes the open card, or else the book.
    void hardwareBackBtnPressed() override;

protected:
    /// How many slots the page layout has.
    static constexpr int kBoxesPerPage = 20;

    static int pagesFor(std::size_t entries, int perPage);
    /// The entries that fall on a page; none for a page that does not exist.
    static std::vector<std::string> pageOf(const std::vector<std::string>& entries, int page, int perPage);

    /// Loads the book and readies its pager. False when the layout is missing.
    bool loadBook(std::string_view titleKey);
    /// Spreads the pattern over the screen, wherever the book stands and however it is scaled.
    void tileBackground();
    /// The first `count` slots of a page, in order. The others are hidden.
    static std::vector<engine::Node*> takeBoxes(engine::Node* page, std::size_t count);

    /// Null when none is open.
    cCardPopup* getOpenCard() const;
    void openCard(const std::string& id, PacketType type);
};
