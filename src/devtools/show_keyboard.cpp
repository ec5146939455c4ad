/*
 * Each update passes the same freshly built options, so they never change between frames.
 */
#include "devtools/show_keyboard.h"

namespace sky::devtools {

void ShowKeyboard::on_update()
{
    KeyboardOptions o;
    o.capitalize = KeyboardCapitalize::words; // place names
    o.return_key = KeyboardReturnKey::search;
    rt().keyboard().show(o);
}

} // namespace sky::devtools
