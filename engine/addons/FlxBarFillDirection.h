// Which end a bar fills from.
#pragma once

enum class FlxBarFillDirection { LEFT_TO_RIGHT, RIGHT_TO_LEFT };
