// The background video hook of the song screen.
#include "play/BackgroundVideo.h"

#include "app/Application.h"
#include "app/Window.h"
#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "core/FlxG.h"
#include "core/Trace.h"
#include "display/FlxBitmapFrontEnd.h"
#include "display/FlxGraphic.h"
#include "display/FlxSprite.h"
#include "media/GlobalVideo.h"
#include "media/WebmHandler.h"
#include "play/PlayState.h"
#include "sys/Path.h"
#include "video/WebmPlayer.h"

namespace {

// The song pauses while the window is away; the listeners go with the video (and with the screen).
void listenToFocus(PlayState& play, bool on) {
    auto* app = Application::current();
    if (!app || !app->window()) return;
    Window& window = *app->window();
    // The listeners are registered with a shared pointer to the screen, which is recovered from
    // its weak one; the lock gives null once no owner is left.
    const auto self = std::static_pointer_cast<PlayState>(play.weak_from_this().lock());
    if (!self) return;  // the screen is going: its listeners lapse with it
    if (on) {
        window.onFocusOut.add(self, &PlayState::focusOut);
        window.onFocusIn.add(self, &PlayState::focusIn);
    } else {
        // Removal names the same screen and method pairs that were added above.
        window.onFocusOut.remove(self, &PlayState::focusOut);
        window.onFocusIn.remove(self, &PlayState::focusIn);
    }
}

// Takes the sprite off the display list without destroying it; release still needs it for that.
// The flag keeps removeIfEnded from doing this again.
void takeSpriteOff(PlayState& play) {
    play.remove(play.videoSprite);
    listenToFocus(play, false);
    play.removedVideo = true;
}

// The previous player stops and goes, with its sprite: a screen shows one video at a time.
void release(PlayState& play) {
    // Nothing to free if no video was ever started on this screen.
    if (!play.useVideo) return;
    if (const auto player = GlobalVideo::get()) player->stop();
    if (play.videoSprite) {
        takeSpriteOff(play);
        // Fetched before destroy, so the key for the bitmap cache can still be read afterwards.
        const auto graphic = play.videoSprite->graphic();
        play.videoSprite->destroy();
        if (graphic) FlxG::bitmap.remove(graphic->key);  // the frame's bitmap and texture go with it
        play.videoSprite = nullptr;
    }
    // The global player is cleared only if it is this screen's handler; one registered by someone
    // else is left in place.
    if (GlobalVideo::get() == PlayState::webmHandler) GlobalVideo::clear();
    PlayState::webmHandler = nullptr;
}

}  // namespace

bool BackgroundVideo::isAcceptedPath(const std::string& path) {
    const std::string prefix = folder;
    // The 5 is the length of ".webm", so a name must stand between folder and ending: with a
    // 14-character folder, "a.webm" passes (20 > 19) and ".webm" alone fails (19 > 19).
    // Backslashes are refused anywhere in the path.
    return path.starts_with(prefix) && path.ends_with(".webm") && path.size() > prefix.size() + 5 &&
           Path::within("", path.substr(prefix.size())).has_value() && path.find('\\') == std::string::npos;
}

void BackgroundVideo::start(PlayState& play, const std::string& path) {
    if (!isAcceptedPath(path)) {
        trace("Not a video inside " + std::string(folder) + ": " + path + "; no video plays");
        return;
    }
    // Must come before the flags and listeners are set: it marks the old video as removed and
    // takes the same focus listeners off, which would undo the new set-up.
    release(play);
    play.useVideo = true;
    play.removedVideo = false;
    listenToFocus(play, true);
    WebmPlayer::SKIP_STEP_LIMIT = 90;

    auto handler = std::make_shared<WebmHandler>();
    // The player is made on the placeholder file first; the requested path is set further down
    // through the global player.
    handler->source(placeholderPath);
    handler->makePlayer();
    handler->webm->name = "WEBM SHIT";
    PlayState::webmHandler = handler;
    GlobalVideo::setWebm(handler);

    const auto player = GlobalVideo::get();
    player->source(path);
    player->clearPause();
    if (GlobalVideo::isWebm) player->updatePlayer();
    player->show();
    if (GlobalVideo::isWebm) player->restart();
    else player->play();

    play.videoSprite = std::make_shared<FlxSprite>(-470, -30);
    // The sprite is loaded from the player's own bitmap, so the player must exist by now.
    play.videoSprite->loadGraphic(handler->webm->bitmapData);
    play.videoSprite->setGraphicSize(static_cast<int>(play.videoSprite->width * 1.2));

    // Drawn after the stage and before the three characters (those on the screen: none without a stage).
    const std::shared_ptr<FlxBasic> characters[] = {PlayState::gf, PlayState::boyfriend, PlayState::dad};
    bool shown[3];
    for (int i = 0; i < 3; ++i) {
        // Presence is noted before the removal, since afterwards no character would be found. One
        // that wasn't on the display list isn't added to it.
        shown[i] = characters[i] && play.indexOf(characters[i]) >= 0;
        play.remove(characters[i]);
    }
    play.add(play.videoSprite);
    for (int i = 0; i < 3; ++i)
        if (shown[i]) play.add(characters[i]);
    trace("poggers");

    // During the count-in the video waits paused, and resumeAtSongStart sets it going.
    if (play.songStarted) handler->resume();
    else handler->pause();
}

void BackgroundVideo::removeIfEnded(PlayState& play) {
    const auto player = GlobalVideo::get();
    if (!play.useVideo || !player || play.stopUpdate) return;
    // Only the sprite and the focus listeners go here; the ended player is kept until release.
    if (player->ended && !play.removedVideo) takeSpriteOff(play);
}

void BackgroundVideo::resumeAtSongStart(PlayState& play) {
    if (!play.useVideo) return;
    if (const auto player = GlobalVideo::get()) player->resume();
}

void BackgroundVideo::stopForEditor(PlayState& play) { release(play); }

void BackgroundVideo::stopAtSongEnd(PlayState& play) { release(play); }

void BackgroundVideo::stopOnLeaving(PlayState& play) { release(play); }

void BackgroundVideo::addObject(PlayState& play, const std::shared_ptr<FlxBasic>& object) { play.add(object); }

void BackgroundVideo::removeObject(PlayState& play, const std::shared_ptr<FlxBasic>& object) { play.remove(object); }
