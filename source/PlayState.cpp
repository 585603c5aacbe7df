// The gameplay screen: start values of its statics.
#include "PlayState.h"

#include "Boyfriend.h"
#include "Character.h"
#include "Replay.h"
#include "addons/FlxBar.h"
#include "display/FlxSprite.h"
#include "smTools/SMFile.h"

// Defines the statics that menus and overlays use to pass a song's chart, mode and results around,
// with their values at program start. create() resets none of them, so whoever starts a song must
// write those it depends on, as FreeplayState::playSong() does for the chart, mode, difficulty and
// week. The shared pointers start out null, so a reader has to allow for that, as ResultsScreen
// does with instance.
std::shared_ptr<PlayState> PlayState::instance;
std::string PlayState::curStage;
Value PlayState::SONG;
bool PlayState::isStoryMode = false;
int PlayState::storyWeek = 0;
std::vector<std::string> PlayState::storyPlaylist;
int PlayState::storyDifficulty = 1;
std::shared_ptr<Replay> PlayState::rep;
bool PlayState::loadRep = false;
bool PlayState::inResults = false;
bool PlayState::isSM = false;
std::shared_ptr<SMFile> PlayState::sm;
std::string PlayState::pathToSm;
std::shared_ptr<FlxObject> PlayState::prevCamFollow;
bool PlayState::offsetTesting = false;
double PlayState::daPixelZoom = 6;
bool PlayState::theFunne = true;
double PlayState::songOffset = 0;
// Set back to 0 by a game-over retry and by the pause menu's restart and exit, so the next play
// starts at the beginning.
double PlayState::startTime = 0;
std::shared_ptr<ModchartState> PlayState::luaModchart;
std::shared_ptr<WebmHandler> PlayState::webmHandler;

int PlayState::shits = 0;
int PlayState::bads = 0;
int PlayState::goods = 0;
int PlayState::sicks = 0;
int PlayState::misses = 0;
int PlayState::campaignMisses = 0;
int PlayState::campaignScore = 0;
int PlayState::highestCombo = 0;

std::shared_ptr<FlxSprite> PlayState::songPosBG;
std::shared_ptr<FlxBar> PlayState::songPosBar;
std::shared_ptr<Character> PlayState::dad;
std::shared_ptr<Character> PlayState::gf;
std::shared_ptr<Boyfriend> PlayState::boyfriend;
std::shared_ptr<FlxTypedGroup<FlxSprite>> PlayState::strumLineNotes;
std::shared_ptr<FlxTypedGroup<FlxSprite>> PlayState::playerStrums;
std::shared_ptr<FlxTypedGroup<FlxSprite>> PlayState::cpuStrums;

void PlayState::create() { MusicBeatState::create(); }
