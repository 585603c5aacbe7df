// How a text's border is drawn beneath its glyphs.
#pragma once

enum class FlxTextBorderStyle { NONE, SHADOW, OUTLINE, OUTLINE_FAST };
