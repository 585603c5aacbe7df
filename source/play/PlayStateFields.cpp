// The song screen's name tables: fields, methods and statics in declaration order.
#include "play/PlayStateFields.h"

#include <cmath>
#include <functional>

#include "addons/FlxBar.h"
#include "characters/BackgroundDancer.h"
#include "characters/BackgroundGirls.h"
#include "characters/Boyfriend.h"
#include "characters/Character.h"
#include "characters/HealthIcon.h"
#include "characters/WiggleEffect.h"
#include "core/FlxG.h"
#include "core/FlxSubState.h"
#include "core/TransitionData.h"
#include "display/FlxObject.h"
#include "input/FlxKey.h"
#include "input/KeyboardEvent.h"
#include "math/FlxMath.h"
#include "media/WebmHandler.h"
#include "modchart/ModchartState.h"
#include "play/Judgement.h"
#include "play/PlayState.h"
#include "play/ReplayPlayback.h"
#include "reflect/Reflect.h"
#include "render/FlxCamera.h"
#include "rhythm/Analysis.h"
#include "rhythm/Conductor.h"
#include "rhythm/Note.h"
#include "rhythm/Ratings.h"
#include "rhythm/Record.h"
#include "rhythm/Replay.h"
#include "rhythm/smTools/SMFile.h"
#include "scenes/DialogueBox.h"
#include "settings/PlayStateChangeables.h"
#include "shell/FieldTable.h"
#include "sound/FlxSound.h"
#include "text/FlxText.h"
#include "tween/FlxTimer.h"

namespace {

using FieldValue::Refusal;
using Args = std::vector<Dynamic>;

// A missing argument reads as null, so a method called by name with too few arguments runs into
// the null handling of its own entry instead of indexing past the end of the list.
Dynamic arg(const Args& args, std::size_t i) { return i < args.size() ? args[i] : Dynamic(); }
// The result is null when the argument is absent or yields no note, so each caller tests it before
// using it as one. Only noteMiss passes a null on, because there the note is optional.
std::shared_ptr<Note> noteArg(const Args& args, std::size_t i) { return arg(args, i).objectAs<Note>(); }

// A key event given by name: a record {"keyCode": n, "timestamp": ms} (the moment defaults to the
// frame's), or just the key code.
KeyboardEvent keyEvent(const Dynamic& value, const std::string& type) {
    // handleInput and releaseInput share this builder and differ only in the type they pass. The
    // timestamp is filled with the frame clock first, so each path below that finds no usable time
    // still leaves a valid one.
    KeyboardEvent event;
    event.type = type;
    event.timestamp = FlxG::frameClock;
    const Value& v = value.value();
    if (v.is_object()) {
        event.keyCode = Dyn::toInt(Reflect::field(v, "keyCode"));
        // Only a finite number replaces the default moment. A missing, textual, infinite or NaN
        // timestamp is passed over quietly, and the event keeps the frame's time.
        if (const Value stamp = Reflect::field(v, "timestamp"); Dyn::isNumber(stamp) && std::isfinite(Dyn::toFloat(stamp)))
            event.timestamp = Dyn::toFloat(stamp);
    } else {
        // Anything that is not a record counts as the bare key code, so handleInput(37) and
        // handleInput({"keyCode": 37}) build the same event.
        event.keyCode = value.toInt();
    }
    return event;
}

// ---- The operations that only exist by name ----

int keyPresses(PlayState& play) {
    // Counts the living notes that the player could hit now: inside the hit window, on the
    // player's side and not yet too late. Both getKeyPresses and noteCheck use this count.
    int count = 0;
    play.notes->forEachAlive([&](const std::shared_ptr<Note>& note) {
        if (note->canBeHit && note->mustPress && !note->tooLate) ++count;
    });
    // A single hittable note is reported as 2 and other counts stay as they are, so 0, 1, 2, 3
    // become 0, 2, 2, 3. Callers can't tell one note from two, and the comparison with mashing in
    // noteCheck depends on that.
    return count == 1 ? 2 : count;
}

// Rates the note for the current song position, then hits it if its lane is marked as pressed in
// the given array. The rating is written even when the lane is not pressed or no array was given,
// so a call changes the note in either case.
void noteCheck(PlayState& play, const Dynamic& lanes, const std::shared_ptr<Note>& note) {
    // The difference is positive for a late hit and negative for an early one, in milliseconds.
    // The second argument turns the safe frames into whole milliseconds at 60 frames per second:
    // 10 frames give 10 / 60.0 * 1000 = 166.67, floored to 166. Dividing by 60.0 rather than 60
    // keeps the fraction until the floor.
    note->rating = Ratings::CalculateRating(Conductor::songPosition - note->strumTime,
                                            std::floor(PlayStateChangeables::safeFrames / 60.0 * 1000));
    const Value& pressed = lanes.value();
    // The tests run from left to right, so the lane is known to be non-negative and inside the
    // array before it is used as an index. The flag given to goodNoteHit is true only while fewer
    // presses are counted than mashing: with one hittable note keyPresses gives 2, so mashing must
    // be at least 3.
    if (pressed.is_array() && note->noteData >= 0 && static_cast<std::size_t>(note->noteData) < pressed.size() &&
        Dyn::toBool(pressed[static_cast<std::size_t>(note->noteData)]))
        play.goodNoteHit(note, keyPresses(play) < play.mashing);
}

// Both times are rounded to one decimal before they are compared, and the limit itself is outside.
// With a tolerance of 10, the times 100.04 and 110 differ by 9.96, but they round to 100.0 and
// 110.0, whose difference of 10 is not below 10, so the answer is false.
bool nearlyEquals(double a, double b, double toleranceMs) {
    return std::abs(FlxMath::roundDecimal(a, 1) - FlxMath::roundDecimal(b, 1)) < toleranceMs;
}

// Looks the code up with find, so an unknown key code gives null and adds no entry to the shared
// map.
Dynamic keyName(int keyCode) {
    const auto& names = FlxKey::toStringMap;
    const auto it = names.find(keyCode);
    return it == names.end() ? Dynamic() : Dynamic(it->second);
}

// ---- Instance fields, in declaration order ----

FieldTable<PlayState> makeFieldTable() {
    // The order of the entries is data, not style. The position of a field, counted from 1, is
    // what Method::afterField refers to, so a field inserted or removed here shifts the later
    // ones, and the numbers in makeMethods must be changed with it.
    FieldTable<PlayState> t;
    // Each plain entry pairs a script name with a pointer to member, so the name stays fixed for
    // scripts even if the C++ member is renamed. saveNotes and replayAna have their own getter and
    // setter below, because they need a conversion or a shared box.
    t.member("halloweenLevel", &PlayState::halloweenLevel)
        .member("songLength", &PlayState::songLength)
        .member("veskEngineWatermark", &PlayState::veskEngineWatermark)
        .member("storyDifficultyText", &PlayState::storyDifficultyText)
        .member("iconRPC", &PlayState::iconRPC)
        .member("detailsText", &PlayState::detailsText)
        .member("detailsPausedText", &PlayState::detailsPausedText)
        .member("vocals", &PlayState::vocals)
        .member("originalX", &PlayState::originalX)
        .member("notes", &PlayState::notes)
        .member("unspawnNotes", &PlayState::unspawnNotes)
        .member("strumLine", &PlayState::strumLine)
        .member("curSection", &PlayState::curSection)
        .member("camFollow", &PlayState::camFollow)
        .member("camZooming", &PlayState::camZooming)
        .member("curSong", &PlayState::curSong)
        .member("gfSpeed", &PlayState::gfSpeed)
        .member("health", &PlayState::health)
        .member("combo", &PlayState::combo)
        .member("accuracy", &PlayState::accuracy)
        .member("accuracyDefault", &PlayState::accuracyDefault)
        .member("totalNotesHit", &PlayState::totalNotesHit)
        .member("totalNotesHitDefault", &PlayState::totalNotesHitDefault)
        .member("totalPlayed", &PlayState::totalPlayed)
        .member("ss", &PlayState::ss)
        .member("healthBarBG", &PlayState::healthBarBG)
        .member("healthBar", &PlayState::healthBar)
        .member("songPositionBar", &PlayState::songPositionBar)
        .member("generatedMusic", &PlayState::generatedMusic)
        .member("startingSong", &PlayState::startingSong)
        .member("iconP1", &PlayState::iconP1)
        .member("iconP2", &PlayState::iconP2)
        .member("camHUD", &PlayState::camHUD)
        .member("camGame", &PlayState::camGame)
        .member("cannotDie", &PlayState::cannotDie)
        .member("isSMFile", &PlayState::isSMFile)
        .member("notesHitArray", &PlayState::notesHitArray)
        .member("currentFrames", &PlayState::currentFrames)
        .member("idleToBeat", &PlayState::idleToBeat)
        .member("idleBeat", &PlayState::idleBeat)
        .member("dialogue", &PlayState::dialogue)
        .member("halloweenBG", &PlayState::halloweenBG)
        .member("isHalloween", &PlayState::isHalloween)
        .member("phillyCityLights", &PlayState::phillyCityLights)
        .member("phillyTrain", &PlayState::phillyTrain)
        .member("trainSound", &PlayState::trainSound)
        .member("limo", &PlayState::limo)
        .member("grpLimoDancers", &PlayState::grpLimoDancers)
        .member("fastCar", &PlayState::fastCar)
        .member("songName", &PlayState::songName)
        .member("upperBoppers", &PlayState::upperBoppers)
        .member("bottomBoppers", &PlayState::bottomBoppers)
        .member("santa", &PlayState::santa)
        .member("fc", &PlayState::fc)
        .member("bgGirls", &PlayState::bgGirls)
        .member("wiggleShit", &PlayState::wiggleShit)
        .member("talking", &PlayState::talking)
        .member("songScore", &PlayState::songScore)
        .member("songScoreDef", &PlayState::songScoreDef)
        .member("scoreTxt", &PlayState::scoreTxt)
        .member("replayTxt", &PlayState::replayTxt)
        .member("spaceBGflash", &PlayState::spaceBGflash)
        .member("holoBoppers", &PlayState::holoBoppers)
        .member("spacestage", &PlayState::spacestage)
        .member("spacestageAlt", &PlayState::spacestageAlt)
        .member("darkSpaceBG", &PlayState::darkSpaceBG)
        .member("bgBreak", &PlayState::bgBreak)
        .member("holoEmpty", &PlayState::holoEmpty)
        .member("holoEmptyAlt", &PlayState::holoEmptyAlt)
        .member("holoEmptyV", &PlayState::holoEmptyV)
        .member("holoBroken", &PlayState::holoBroken)
        .member("oblivionDark1", &PlayState::oblivionDark1)
        .member("oblivionDark2", &PlayState::oblivionDark2)
        .member("oblivionDark3", &PlayState::oblivionDark3)
        .member("bgGlitch", &PlayState::bgGlitch)
        .member("neoBoppin", &PlayState::neoBoppin)
        .member("specialAnim", &PlayState::specialAnim)
        .member("camTint", &PlayState::camTint)
        .member("defaultCamZoom", &PlayState::defaultCamZoom)
        .member("funneEffect", &PlayState::funneEffect)
        .member("inCutscene", &PlayState::inCutscene)
        .member("usedTimeTravel", &PlayState::usedTimeTravel)
        .member("triggeredAlready", &PlayState::triggeredAlready)
        .member("allowedToHeadbang", &PlayState::allowedToHeadbang)
        .member("botPlayState", &PlayState::botPlayState)
        .field("saveNotes",
               [](PlayState& p) {
                   // The array is built anew at each read. A script that adds a record to it
                   // changes only its own copy and has to assign the array back to reach the
                   // recording.
                   Value records = Value::array();
                   for (const ReplayNote& note : p.saveNotes) records.push_back(note.toValue());
                   return Dynamic(std::move(records));
               },
               [](PlayState& p, const Dynamic& v) -> Refusal {
                   // The list is parsed into a local vector first and stored at the end, so one
                   // bad record refuses the whole assignment and leaves the old recording
                   // untouched.
                   const auto list = FieldValue::entries(v);
                   const Refusal wrong = FieldValue::refused("saveNotes", "an array of records of four numbers");
                   if (!list) return wrong;
                   std::vector<ReplayNote> notes;
                   for (const Value& record : *list) {
                       // A record must offer a finite number in each of its first four places;
                       // entries after the fourth are not looked at. The conversion comes before
                       // the test, but its result is used only once the test has passed.
                       double n[4];
                       for (std::size_t i = 0; i < 4; ++i) {
                           const Value& entry = Record::at(record, i);
                           n[i] = Dyn::toFloat(entry);
                           if (!entry.is_number() || !std::isfinite(n[i])) return wrong;
                       }
                       // Only the third number becomes an integer, the other three stay doubles:
                       // the record [1000, 0, 2, -12.5] is stored as 1000.0, 0.0, 2 and -12.5.
                       notes.emplace_back(n[0], n[1], Dyn::wrapToInt(n[2]), n[3]);
                   }
                   // From here nothing can be refused any more, so the new list replaces the old
                   // one in a single move.
                   p.saveNotes = std::move(notes);
                   return std::nullopt;
               })
        .member("saveJudge", &PlayState::saveJudge)
        .field("replayAna",
               [](PlayState& p) {
                   // The screen's own analysis (the box shares the screen's lifetime).
                   return boxed(std::shared_ptr<Analysis>(p.shared_from_this(), &p.replayAna));
               },
               [](PlayState& p, const Dynamic& v) -> Refusal {
                   // Assignment copies the contents into the screen's own analysis instead of
                   // switching to the given object. Boxes handed out earlier by the getter
                   // therefore show the new contents, while later changes to the given object do
                   // not reach the screen.
                   const auto analysis = FieldValue::instanceOf<Analysis>(v);
                   if (!analysis) return FieldValue::refused("replayAna", "an instance of its class");
                   p.replayAna = *analysis;
                   return std::nullopt;
               })
        .member("executeModchart", &PlayState::executeModchart)
        .member("dataSuffix", &PlayState::dataSuffix)
        .member("dataColor", &PlayState::dataColor)
        .member("startTimer", &PlayState::startTimer)
        .member("perfectMode", &PlayState::perfectMode)
        .member("luaWiggles", &PlayState::luaWiggles)
        .member("previousFrameTime", &PlayState::previousFrameTime)
        .member("lastReportedPlayheadPosition", &PlayState::lastReportedPlayheadPosition)
        .member("songTime", &PlayState::songTime)
        .member("keys", &PlayState::keys)
        .member("songStarted", &PlayState::songStarted)
        .member("debugNum", &PlayState::debugNum)
        .member("paused", &PlayState::paused)
        .member("startedCountdown", &PlayState::startedCountdown)
        .member("canPause", &PlayState::canPause)
        .member("nps", &PlayState::nps)
        .member("maxNPS", &PlayState::maxNPS)
        .member("stopUpdate", &PlayState::stopUpdate)
        .member("removedVideo", &PlayState::removedVideo)
        .member("currentBPM", &PlayState::currentBPM)
        .member("updateFrame", &PlayState::updateFrame)
        .member("endingSong", &PlayState::endingSong)
        .member("hits", &PlayState::hits)
        .member("offsetTest", &PlayState::offsetTest)
        .member("timeShown", &PlayState::timeShown)
        .member("currentTimingShown", &PlayState::currentTimingShown)
        .member("upHold", &PlayState::upHold)
        .member("downHold", &PlayState::downHold)
        .member("rightHold", &PlayState::rightHold)
        .member("leftHold", &PlayState::leftHold)
        .member("fuckingVolume", &PlayState::fuckingVolume)
        .member("useVideo", &PlayState::useVideo)
        .member("playingDathing", &PlayState::playingDathing)
        .member("videoSprite", &PlayState::videoSprite)
        .member("mashing", &PlayState::mashing)
        .member("mashViolations", &PlayState::mashViolations)
        .member("complexModeScore", &PlayState::complexModeScore)
        .member("fastCarCanDrive", &PlayState::fastCarCanDrive)
        .member("trainMoving", &PlayState::trainMoving)
        .member("trainFrameTiming", &PlayState::trainFrameTiming)
        .member("trainCars", &PlayState::trainCars)
        .member("trainFinishing", &PlayState::trainFinishing)
        .member("trainCooldown", &PlayState::trainCooldown)
        .member("startedMoving", &PlayState::startedMoving)
        .member("danced", &PlayState::danced)
        .member("lightningStrikeBeat", &PlayState::lightningStrikeBeat)
        .member("lightningOffset", &PlayState::lightningOffset)
        .member("curLight", &PlayState::curLight);
    return t;
}

// ---- Methods: each follows the field of its place in the member list ----

struct Method {
    // The name is the lookup key of Tables::method, which returns the first match, so a second
    // entry with the same name could not be reached through get.
    std::string name;
    int afterField;  // 1-based index of the field it follows
    // The screen is passed in at each call and not stored, so one entry serves every screen, both
    // through the class registry and through the bound functions that PlayStateFields::get makes.
    std::function<Dynamic(PlayState&, const Args&)> call;
};

// A method with no result.
template <class F>
Method action(std::string name, int afterField, F f) {
    // The callable is captured by value, since the table outlives the call to action. The wrapper
    // returns null so that void operations fit the same signature as those with a result.
    return {std::move(name), afterField, [f](PlayState& p, const Args& a) {
                f(p, a);
                return Dynamic();
            }};
}

// Entries with the same afterField appear in memberNames in the order they have here, so their
// sequence matters as well as their number. For example, 91 places a method after dataColor, the
// 91st field, and 100 places one after debugNum.
std::vector<Method> makeMethods() {
    return {
        action("addObject", 91, [](PlayState& p, const Args& a) {
            // A call whose argument yields no such object does nothing and returns null. The other
            // entries that need an object guard their call in the same way, so the screen's
            // methods are not handed a null they did not ask for.
            if (const auto object = arg(a, 0).objectAs<FlxBasic>()) p.addObject(object);
        }),
        action("removeObject", 91, [](PlayState& p, const Args& a) {
            if (const auto object = arg(a, 0).objectAs<FlxBasic>()) p.removeObject(object);
        }),
        action("create", 91, [](PlayState& p, const Args&) { p.create(); }),
        action("schoolIntro", 91, [](PlayState& p, const Args& a) {
            // The intro starts only with a real dialogue box; without one the call returns at
            // once, and the screen's dialogueBox is not used in its place.
            if (const auto box = arg(a, 0).objectAs<DialogueBox>()) p.schoolIntro(box);
        }),
        action("spaceIntro", 91, [](PlayState& p, const Args& a) {
            if (const auto box = arg(a, 0).objectAs<DialogueBox>()) p.spaceIntro(box);
        }),
        action("startCountdown", 94, [](PlayState& p, const Args&) { p.startCountdown(); }),
        {"getKey", 97, [](PlayState&, const Args& a) { return keyName(arg(a, 0).toInt()); }},
        action("releaseInput", 98,
               [](PlayState& p, const Args& a) { p.releaseInput(keyEvent(arg(a, 0), KeyboardEvent::KEY_UP)); }),
        action("handleInput", 98,
               [](PlayState& p, const Args& a) { p.handleInput(keyEvent(arg(a, 0), KeyboardEvent::KEY_DOWN)); }),
        action("startSong", 99, [](PlayState& p, const Args&) { p.startSong(); }),
        action("generateSong", 100, [](PlayState& p, const Args& a) { p.generateSong(arg(a, 0).toString()); }),
        {"sortByShit", 100,
         [](PlayState&, const Args& a) -> Dynamic {
             // An ordering function for a sort, by strumTime: notes at 500 and 750 give -1, the
             // reverse gives 1 and equal times give 0. If either argument is no note the result is
             // null, not 0, so it can't be mistaken for equal times.
             const auto first = noteArg(a, 0), second = noteArg(a, 1);
             if (!first || !second) return Dynamic();
             return Dynamic(first->strumTime < second->strumTime ? -1 : first->strumTime > second->strumTime ? 1 : 0);
         }},
        action("generateStaticArrows", 100, [](PlayState& p, const Args& a) { p.generateStaticArrows(arg(a, 0).toInt()); }),
        action("appearStaticArrows", 100, [](PlayState& p, const Args&) { p.appearStaticArrows(); }),
        action("tweenCamIn", 100, [](PlayState& p, const Args&) { p.tweenCamIn(); }),
        action("openSubState", 100, [](PlayState& p, const Args& a) {
            // The overlay is shared with the caller: the pointer taken from the argument is passed
            // on as it is, and an argument that holds no overlay leaves the screen unchanged.
            if (const auto overlay = arg(a, 0).objectAs<FlxSubState>()) p.openSubState(overlay);
        }),
        action("closeSubState", 100, [](PlayState& p, const Args&) { p.closeSubState(); }),
        action("resyncVocals", 100, [](PlayState& p, const Args&) { p.resyncVocals(); }),
        action("update", 109, [](PlayState& p, const Args& a) { p.update(arg(a, 0).toFloat()); }),
        action("endSong", 109, [](PlayState& p, const Args&) { p.endSong(); }),
        action("popUpScore", 114, [](PlayState& p, const Args& a) {
            // The scoring lives in the Judgement helper, so this name goes straight to it with the
            // song position of the moment of the call. The helper takes a reference, which is why
            // the note must be checked first.
            if (const auto note = noteArg(a, 0)) p.judgement().popUpScore(*note, Conductor::songPosition);
        }),
        {"NearlyEquals", 114,
         [](PlayState&, const Args& a) {
             // A tolerance that is left out or null means 10 ms. An explicit 0 is kept, and then
             // no two times count as near, because the comparison is strict.
             const double tolerance = arg(a, 2).isNull() ? 10 : arg(a, 2).toFloat();
             return Dynamic(nearlyEquals(arg(a, 0).toFloat(), arg(a, 1).toFloat(), tolerance));
         }},
        action("keyShit", 118, [](PlayState& p, const Args&) { p.keyShit(); }),
        {"findByTime", 118, [](PlayState&, const Args& a) { return Dynamic(ReplayPlayback::findByTime(arg(a, 0).toFloat())); }},
        {"findByTimeIndex", 118,
         [](PlayState&, const Args& a) { return Dynamic(ReplayPlayback::findByTimeIndex(arg(a, 0).toFloat())); }},
        action("focusOut", 122, [](PlayState& p, const Args&) { p.focusOut(); }),
        action("focusIn", 122, [](PlayState& p, const Args&) { p.focusIn(); }),
        action("backgroundVideo", 122, [](PlayState& p, const Args& a) { p.backgroundVideo(arg(a, 0).toString()); }),
        action("noteMiss", 122, [](PlayState& p, const Args& a) {
            // C++ default arguments do not apply to a call by name, so the default direction of 1
            // is repeated here and must follow the declaration in PlayState. The note may be null,
            // as it may in the declaration.
            p.noteMiss(arg(a, 0).isNull() ? 1 : arg(a, 0).toInt(), noteArg(a, 1));
        }),
        action("updateAccuracy", 122, [](PlayState& p, const Args&) { p.updateAccuracy(); }),
        {"getKeyPresses", 122, [](PlayState& p, const Args&) { return Dynamic(keyPresses(p)); }},
        action("noteCheck", 125, [](PlayState& p, const Args& a) {
            // The lanes come first and the note second. Only the note is required here; noteCheck
            // itself copes with lanes that are not an array.
            if (const auto note = noteArg(a, 1)) noteCheck(p, arg(a, 0), note);
        }),
        action("goodNoteHit", 125, [](PlayState& p, const Args& a) {
            // A flag that is left out or null counts as true, matching the default of goodNoteHit.
            // The null test has to come first, so that an absent argument is not converted to a
            // boolean.
            if (const auto note = noteArg(a, 0)) p.goodNoteHit(note, arg(a, 1).isNull() || arg(a, 1).toBool());
        }),
        action("resetFastCar", 126, [](PlayState& p, const Args&) { p.resetFastCar(); }),
        action("fastCarDrive", 126, [](PlayState& p, const Args&) { p.fastCarDrive(); }),
        action("trainStart", 131, [](PlayState& p, const Args&) { p.trainStart(); }),
        action("updateTrainPos", 132, [](PlayState& p, const Args&) { p.updateTrainPos(); }),
        action("trainReset", 132, [](PlayState& p, const Args&) { p.trainReset(); }),
        action("lightningStrikeShit", 132, [](PlayState& p, const Args&) { p.lightningStrikeShit(); }),
        action("stepHit", 133, [](PlayState& p, const Args&) { p.stepHit(); }),
        action("beatHit", 135, [](PlayState& p, const Args&) { p.beatHit(); }),
    };
}

// ---- Statics, in declaration order ----

struct Static {
    // The accessors below take no screen, unlike those of a field, because a static has one
    // storage for the whole class and can be read before any song screen exists.
    std::string name;
    std::function<Dynamic()> get;
    std::function<Refusal(const Dynamic&)> set;
};

// Keeps the address of the static and not its value, so each read sees the current contents. The
// slot must live as long as the tables do, which holds for static members but would not for a
// field of a screen. The name is captured for the text of a refusal.
template <class X>
Static staticMember(const std::string& name, X* slot) {
    return {name, [slot] { return FieldValue::read(*slot); },
            [slot, name](const Dynamic& v) { return FieldValue::assign(name, v, *slot); }};
}

// SONG is the one entry written by hand, because it holds a raw chart value and accepts only a
// record. A new static of an ordinary type needs just one staticMember line.
std::vector<Static> makeStatics() {
    return {
        staticMember("instance", &PlayState::instance),
        staticMember("curStage", &PlayState::curStage),
        {"SONG", [] { return Dynamic(PlayState::SONG); },
         [](const Dynamic& v) -> Refusal {
             // A value of another kind is refused and the current chart stays in place. The check
             // covers the kind only; what the record contains is not examined here.
             if (v.kind() != Dynamic::Kind::Object) return FieldValue::refused("SONG", "a chart record");
             PlayState::SONG = v.value();
             return std::nullopt;
         }},
        staticMember("isStoryMode", &PlayState::isStoryMode),
        staticMember("storyWeek", &PlayState::storyWeek),
        staticMember("storyPlaylist", &PlayState::storyPlaylist),
        staticMember("storyDifficulty", &PlayState::storyDifficulty),
        staticMember("shits", &PlayState::shits),
        staticMember("bads", &PlayState::bads),
        staticMember("goods", &PlayState::goods),
        staticMember("sicks", &PlayState::sicks),
        staticMember("songPosBG", &PlayState::songPosBG),
        staticMember("songPosBar", &PlayState::songPosBar),
        staticMember("rep", &PlayState::rep),
        staticMember("loadRep", &PlayState::loadRep),
        staticMember("inResults", &PlayState::inResults),
        staticMember("isSM", &PlayState::isSM),
        staticMember("sm", &PlayState::sm),
        staticMember("pathToSm", &PlayState::pathToSm),
        staticMember("dad", &PlayState::dad),
        staticMember("gf", &PlayState::gf),
        staticMember("boyfriend", &PlayState::boyfriend),
        staticMember("prevCamFollow", &PlayState::prevCamFollow),
        staticMember("strumLineNotes", &PlayState::strumLineNotes),
        staticMember("playerStrums", &PlayState::playerStrums),
        staticMember("cpuStrums", &PlayState::cpuStrums),
        staticMember("misses", &PlayState::misses),
        staticMember("campaignMisses", &PlayState::campaignMisses),
        staticMember("offsetTesting", &PlayState::offsetTesting),
        staticMember("campaignScore", &PlayState::campaignScore),
        staticMember("daPixelZoom", &PlayState::daPixelZoom),
        staticMember("theFunne", &PlayState::theFunne),
        staticMember("songOffset", &PlayState::songOffset),
        staticMember("highestCombo", &PlayState::highestCombo),
        staticMember("startTime", &PlayState::startTime),
        staticMember("luaModchart", &PlayState::luaModchart),
        staticMember("webmHandler", &PlayState::webmHandler),
    };
}

// The member initialisers build the three tables together when the object is made, and tables()
// hands them out as const. The pointers returned by the two searches below therefore stay valid,
// as the vectors are not changed afterwards.
struct Tables {
    FieldTable<PlayState> fields = makeFieldTable();
    std::vector<Method> methods = makeMethods();
    std::vector<Static> statics = makeStatics();

    // A linear search that gives null for an unknown name, which the caller must test before using
    // the result.
    const Method* method(const std::string& name) const {
        for (const Method& m : methods)
            if (m.name == name) return &m;
        return nullptr;
    }
    const Static* staticNamed(const std::string& name) const {
        for (const Static& s : statics)
            if (s.name == name) return &s;
        return nullptr;
    }
};

// Built on the first call and then shared. As a local static it does not depend on the order in
// which other source files initialise their globals, and C++ guarantees that it is built once even
// if threads race for the first call.
const Tables& tables() {
    static const Tables instance;
    return instance;
}

// Plain classes a field holds get a class name of their own when boxed.
void registerPlainClasses() {
    // These are the boxed types behind rep, replayAna, luaModchart, webmHandler, the wiggle
    // effects and startTimer. They are defined before PlayState, so their class names exist by the
    // time its table is registered.
    ClassRegistry::define<Boxed<Replay>>("Replay", "");
    ClassRegistry::define<Boxed<Analysis>>("Analysis", "");
    ClassRegistry::define<Boxed<ModchartState>>("ModchartState", "");
    ClassRegistry::define<Boxed<WebmHandler>>("WebmHandler", "");
    ClassRegistry::define<Boxed<WiggleEffect>>("WiggleEffect", "");
    ClassRegistry::define<Boxed<FlxTimer>>("FlxTimer", "");
}

}  // namespace

// Enters the screen in the class registry: its fields, methods, statics and the way to make one.
// The work sits in the initialiser of a local static, so further calls do nothing and callers need
// not keep track of whether it has run.
void PlayStateFields::registerClass() {
    static const bool registered = [] {
        MusicBeatState::fields();  // the base's table first
        registerPlainClasses();
        auto builder = ClassRegistry::define<PlayState>("PlayState", "MusicBeatState");
        tables().fields.fill(builder);
        // The callable is copied out of the table entry into the registered lambda, so the
        // registry holds its own copy and no reference to the loop variable.
        for (const Method& m : tables().methods)
            builder.method(m.name, [call = m.call](PlayState& p, const Args& a) { return call(p, a); });
        // A refused write through the registry ends as a trace message and the script carries on.
        // PlayStateFields::setStatic runs the same setter but returns the refusal to its caller.
        for (const Static& s : tables().statics)
            builder.staticField(s.name, s.get, [set = s.set](const Dynamic& v) {
                if (auto refusal = set(v)) trace(*refusal);
            });
        // New screens made by class name go through create, which reads the arguments as the
        // incoming and outgoing transitions.
        builder.factory([](const Args& a) { return create(a); }, 2);
        // FlxG::resetState (the pause menu's "Restart Song") makes the next screen the same way.
        FlxState::registerFactory(typeid(PlayState), [] { return std::static_pointer_cast<FlxState>(create({})); });
        // The value itself carries no meaning; it only gives the local static something to be
        // initialised with.
        return true;
    }();
    (void)registered;
}

// The screen's own fields are searched first, then its methods, then the fields of the base, so an
// own name hides the same name in the base. Statics are not searched; they have getStatic. An
// unknown name gives null, the same as a field that holds null.
Dynamic PlayStateFields::get(PlayState& play, const std::string& name) {
    if (const auto* field = tables().fields.find(name)) return field->get(play);
    if (const Method* m = tables().method(name)) {
        // Bound to this screen without keeping it alive.
        std::weak_ptr<FlxBasic> screen = play.shared_from_this();
        // The bound function holds a weak pointer and its own copy of the callable. Making it
        // needs a screen owned by a shared_ptr, as create makes them, because shared_from_this
        // throws otherwise.
        return Dynamic(Dynamic::Function([screen, call = m->call](const Args& args) {
            // Locking keeps the screen alive until the call returns, even if the method makes its
            // other owners let go. Once the screen is gone the lock gives null, and a function a
            // script still holds returns null instead of touching freed memory.
            const auto self = std::static_pointer_cast<PlayState>(screen.lock());
            return self ? call(*self, args) : Dynamic();
        }));
    }
    if (const auto* field = MusicBeatState::fields().find(name)) return field->get(play);
    return Dynamic();
}

// An empty result means the value was stored; otherwise it carries the refusal. Methods are not
// searched, so assigning to a method's name is refused as an invalid field unless the base has a
// field of that name.
PlayStateFields::Refusal PlayStateFields::set(PlayState& play, const std::string& name, const Dynamic& value) {
    if (const auto* field = tables().fields.find(name)) return field->set(play, value);
    if (const auto* field = MusicBeatState::fields().find(name)) return field->set(play, value);
    return invalidField(name);
}

// The screen's own fields come first and those of the base follow, the same order in which get and
// set search them.
std::vector<std::string> PlayStateFields::fieldNames() {
    std::vector<std::string> names = tables().fields.names();
    for (const std::string& name : MusicBeatState::fields().names()) names.push_back(name);
    return names;
}

// Lists fields with the methods woven in, without the fields of the base. For each field it scans
// the whole method table, so after songStarted, the 99th, comes startSong, and after debugNum, the
// 100th, come generateSong, sortByShit and the others numbered 100.
std::vector<std::string> PlayStateFields::memberNames() {
    std::vector<std::string> names;
    const auto fields = tables().fields.names();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        names.push_back(fields[i]);
        // The index counts from 0 and afterField from 1, hence the + 1. A method whose number is 0
        // or larger than the number of fields would match no pass of the loop and be absent from
        // the list.
        for (const Method& m : tables().methods)
            if (m.afterField == static_cast<int>(i) + 1) names.push_back(m.name);
    }
    return names;
}

// Gives the methods in table order, without those of the base class.
std::vector<std::string> PlayStateFields::methodNames() {
    std::vector<std::string> names;
    for (const Method& m : tables().methods) names.push_back(m.name);
    return names;
}

std::vector<std::string> PlayStateFields::staticNames() {
    std::vector<std::string> names;
    for (const Static& s : tables().statics) names.push_back(s.name);
    return names;
}

// An empty optional means there is no static of that name, while a static that holds null comes
// back as an optional containing null. Callers that need to tell the two apart must test the
// optional itself.
std::optional<Dynamic> PlayStateFields::getStatic(const std::string& name) {
    const Static* s = tables().staticNamed(name);
    if (!s) return std::nullopt;
    return s->get();
}

// An unknown name is refused in the same form as an unsuitable value, so the caller has one kind
// of result to handle and an empty one means success.
PlayStateFields::Refusal PlayStateFields::setStatic(const std::string& name, const Dynamic& value) {
    const Static* s = tables().staticNamed(name);
    if (!s) return invalidField(name);
    return s->set(value);
}

// Makes a screen without showing it or calling its create hook. The shared_ptr ownership set up
// here is what get and the replayAna getter rely on.
std::shared_ptr<PlayState> PlayStateFields::create(const std::vector<Dynamic>& args) {
    // A transition that is left out or is no transition box becomes null, which is also the
    // constructor's default, so create({}) equals a plain construction. The data object is shared
    // with the box, not copied.
    auto transition = [&](std::size_t i) -> std::shared_ptr<TransitionData> {
        const auto box = arg(args, i).objectAs<Boxed<TransitionData>>();
        return box ? box->object : nullptr;
    };
    return std::make_shared<PlayState>(transition(0), transition(1));
}
