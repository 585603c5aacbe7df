// A vertical menu's rows: bold bitmap-font rows every 70 px from y 30 that glide toward their place,
// the selected one opaque and the others at 0.6.
#pragma once

#include <memory>
#include <string>

#include "core/FlxTypedGroup.h"

class Alphabet;

struct MenuList {
    // The row at `index` of a list, before any selection moved it.
    static std::shared_ptr<Alphabet> boldRow(const std::string& text, int index);

    // Gives each row its offset from the selected one; the selected row shows opaque when `lit`.
    template <class Row>
    static void highlight(const FlxTypedGroup<Row>& rows, int selected, bool lit = true) {
        int index = 0;
        rows.forEach([&](const std::shared_ptr<Row>& row) {
            row->targetY = index - selected;
            row->setAlpha(row->targetY == 0 && lit ? 1 : 0.6);
            ++index;
        });
    }
};
