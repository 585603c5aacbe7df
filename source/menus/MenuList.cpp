// A vertical menu's bold rows.
#include "menus/MenuList.h"

#include "menus/Alphabet.h"

// Builds one bold Alphabet row at y 30 + 70 × index, so index 2 starts at 170.
std::shared_ptr<Alphabet> MenuList::boldRow(const std::string& text, int index) {
    auto row = std::make_shared<Alphabet>(0, 30 + 70.0 * index, text, true, false);
    row->isMenuItem = true;
    row->targetY = index;
    return row;
}
