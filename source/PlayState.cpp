// Start values of the gameplay screen's statics.
#include "PlayState.h"

#include "Replay.h"
#include "smTools/SMFile.h"

Value PlayState::SONG;
int PlayState::storyWeek = 0;
int PlayState::storyDifficulty = 1;
bool PlayState::isSM = false;
std::shared_ptr<SMFile> PlayState::sm;
std::string PlayState::pathToSm;
double PlayState::songOffset = 0;
double PlayState::daPixelZoom = 6;
int PlayState::misses = 0;
int PlayState::goods = 0;
int PlayState::bads = 0;
int PlayState::shits = 0;
bool PlayState::loadRep = false;
std::shared_ptr<Replay> PlayState::rep;
