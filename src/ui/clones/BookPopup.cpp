/*
 * Cuts a book's entries into pages of slots and lays a card over the book. The page count and the
 * slices are worked out separately, so they agree only when they get the same entries and page
 * size. The open card is kept as a named child, which is how the back key finds it.
 */
#include "ui/clones/BookPopup.h"

#include "core/TextDatabase.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "ui/clones/CardPopup.h"

using namespace engine;

namespace {

constexpr const char* kCardName = "cardpopup";
constexpr int kCardZ = 100;
/// "pagebase" is stretched by the inverse, so pages are authored at their size on screen.
constexpr Vec2 kPageScale{0.62f, 0.44f};

} // namespace

int cBookPopup::pagesFor(std::size_t entries, int perPage)
{
    // Rounds up in whole numbers: 21 entries at 20 a page give (21 + 19) / 20 = 2 pages, 20 give
    // 1, and none give 0.
    return (static_cast<int>(entries) + perPage - 1) / perPage;
}

std::vector<std::string> cBookPopup::pageOf(const std::vector<std::string>& entries, int page, int perPage)
{
    const std::ptrdiff_t first = std::ptrdiff_t{page} * perPage;
    if (first < 0 || first >= std::ssize(entries))
        return {};
    // The last page may be short: with 45 entries at 20 a page, page 2 starts at 40 and stops at
    // min(60, 45), so it holds five.
    return {entries.begin() + first, entries.begin() + std::min(first + perPage, std::ssize(entries))};
}

bool cBookPopup::loadBook(std::string_view titleKey)
{
    if (!loadPopup("gallery_ui/gallery_ui.csb"))
        return false;
    cTextDatabase::getInstance()->ApplyStyle(part<Text>("title_label"), "Gallery_Title", titleKey);
    onTap("ui_base/exit_button", [this] { close(); });
    backKeyPresses({"ui_base/exit_button"});
    setUpPager("gallery_ui/gallery_layout.csb");
    return true;
}

void cBookPopup::tileBackground()
{
    if (auto* background = part<Sprite>("bgsprite")) {
        background->setTiled(Director::instance().visibleRect().size);
        background->setScale(1 / scaleX());
        background->setPosition(Vec2{} - layout()->position());
    }
}

std::vector<Node*> cBookPopup::takeBoxes(Node* page, std::size_t count)
{
    page->setScale(kPageScale);
    std::vector<Node*> boxes;
    // Runs over all the slots so that the surplus ones get hidden. A slot that the layout lacks is
    // skipped, so the result can be shorter than `count`.
    for (std::size_t i = 0; i < kBoxesPerPage; ++i) {
        Node* box = cControls(page).show("box" + std::to_string(i), i < count);
        if (box && i < count)
            boxes.push_back(box);
    }
    return boxes;
}

cCardPopup* cBookPopup::getOpenCard() const
{
    return find<cCardPopup>(kCardName);
}

void cBookPopup::openCard(const std::string& id, PacketType type)
{
    playTapSound();
    if (cCardPopup* card = cCardPopup::create(id, type, 0))
        addChild(card, kCardZ, kCardName);
}

void cBookPopup::hardwareBackBtnPressed()
{
    if (cCardPopup* card = getOpenCard()) {
        playTapSound();
        card->nonPopupExit(true);
    } else {
        cPagedPopup::hardwareBackBtnPressed();
    }
}
