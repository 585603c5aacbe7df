// How a camera follows its target; only LOCKON (target midpoint at the view centre) is used.
#pragma once

enum class FlxCameraFollowStyle { LOCKON, PLATFORMER, TOPDOWN, TOPDOWN_TIGHT, SCREEN_BY_SCREEN, NO_DEAD_ZONE };
