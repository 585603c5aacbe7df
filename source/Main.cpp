// Root game object (frame-rate cap seam until the display root exists).
#include "Main.h"

namespace {
double frameRateCap = 0;
}

bool Main::watermarks = true;

void Main::setFPSCap(double cap) { frameRateCap = cap; }
double Main::getFPSCap() { return frameRateCap; }
