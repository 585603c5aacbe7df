// Keyboard action input.
#include "input/FlxActionInputDigitalKeyboard.h"

#include "core/FlxG.h"
#include "input/FlxKeyboard.h"

// Forwards the poll to FlxG::keys; triggeredAtMs stays the base's nullopt.
bool FlxActionInputDigitalKeyboard::check() const { return FlxG::keys.checkStatus(inputID, trigger); }
