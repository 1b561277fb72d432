/*
 * Loads its layout without a backing and gives both buttons empty handlers.
 */
#include "ui/building/DecorPopup.h"

bool cDecorPopup::init()
{
    loadPopup("decor_ui/decor_ui.csb", Backing::None);
    onTap("delete_button", [] {});
    onTap("move_button", [] {});
    return true;
}
