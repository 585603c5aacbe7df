// Starts the engine straight on the chart editor with a chart in the hand-over statics (null: the
// editor's own "Test" chart), the save slot bound in the test's user folder and filled with defaults.
#pragma once

#include <memory>
#include <string>

#include "editor/ChartingState.h"
#include "input/FlxMouse.h"
#include "input/InputSystem.h"
#include "reflect/Value.h"
#include "support/PlaySession.h"
#include "support/TestHarness.h"

namespace EditorFixture {

TestHarness::Options options(Value song, int difficulty = 1);

// A small chart on the tutorial's audio: sections of 16 steps at `bpm`, with these notes in section 0.
Value chart(double bpm = 150, std::vector<PlaySession::FixtureNote> notes = {});

// The editor running in the harness (after its first frame).
std::shared_ptr<ChartingState> editor(TestHarness& harness);

// The mouse at a world position of the editor's grid (the camera follows the strum line).
void pointAtWorld(TestHarness& harness, double worldX, double worldY);
// A left click at the pointer, stepped over two frames.
void click(TestHarness& harness);

}  // namespace EditorFixture
