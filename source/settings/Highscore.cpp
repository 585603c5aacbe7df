// High scores and combo ranks in the save slot.
#include "settings/Highscore.h"

#include "core/FlxG.h"
#include "core/Trace.h"
#include "media/XQio.h"
#include "reflect/Value.h"
#include "save/FlxSave.h"
#include "settings/VeskEngineData.h"

#include <optional>

namespace {
// Keeps the best result per key in two in-memory maps and mirrors each change into the save slot.
// The save methods build a key, leave the stored result alone during bot play, and otherwise hand
// only a better result to setScore or setCombo, which write the map, merge it into the saved field
// and flush. A getter asked for an absent key goes through the same setters, so a read can write
// too. load() replaces the maps from the slot, and later comparisons look only at the maps.
bool botPlayOn() { return VeskEngineData::get<bool>("botplay"); }

// Entries the slot holds that the map lacks stay: a save before load() must not wipe the stored results.
template <typename Map>
void mirrorAndFlush(const char* field, const Map& map) {
    const Value& stored = FlxG::save.get(field);
    // Anything but an object, null included, gives way to an empty one, so the map's entries then
    // become the whole field.
    Value object = stored.is_object() ? stored : Value::object();
    // The map wins where both hold a key: stored {a: 5, b: 7} with map {a: 9} becomes {a: 9, b:
    // 7}.
    for (const auto& [key, value] : map) object[key] = value;
    FlxG::save.set(field, std::move(object));
    FlxG::save.flush();
}

// Copies the entries of a stored map that `convert` accepts; others are reported and dropped.
template <typename Map, typename Convert>
void loadMap(const char* field, Map& map, Convert convert) {
    const Value& stored = FlxG::save.get(field);
    if (!stored.is_object()) {
        if (!stored.is_null()) trace(std::string("save field ") + field + " is not a map; it is ignored");
        // The map stays as it was; a null field gets no trace because resetScores() leaves one.
        return;
    }
    Map loaded;
    for (const auto& [key, value] : stored.items()) {
        if (auto entry = convert(value))
            loaded[key] = std::move(*entry);
        else
            trace(std::string("save field ") + field + " has an unusable entry for " + key + "; it is ignored");
    }
    // Replaces the whole map, so entries that existed only in memory go as well.
    map = std::move(loaded);
}

// The stored score of a song or week key; a key never seen gets a 0 entry first.
int storedScore(const std::string& key) {
    if (!Highscore::songScores.count(key)) Highscore::setScore(key, 0);
    return Highscore::songScores[key];
}

void keepHigherScore(const std::string& key, int score) {
    const auto it = Highscore::songScores.find(key);
    // An equal score causes no write or flush, while a first result is stored even when it is 0.
    if (it == Highscore::songScores.end() || it->second < score) Highscore::setScore(key, score);
}

constexpr const char* botPlayTrace = "BotPlay detected. Score saving is disabled.";
}  // namespace

std::map<std::string, int> Highscore::songScores;
std::map<std::string, std::string> Highscore::songCombos;

std::string Highscore::formatSong(const std::string& song, int diff) {
    if (diff == 0) return song + "-easy";
    if (diff == 2) return song + "-hard";
    return song;
}

// Week 3 on difficulty 2 gives "week3-hard"; weeks share songScores with songs, so only the prefix
// tells them apart.
std::string Highscore::formatWeek(int week, int diff) { return formatSong("week" + std::to_string(week), diff); }

int Highscore::getScore(const std::string& song, int diff) { return storedScore(formatSong(song, diff)); }

std::string Highscore::getCombo(const std::string& song, int diff) {
    const std::string key = formatSong(song, diff);
    if (!songCombos.count(key)) setCombo(key, "");
    return songCombos[key];
}

int Highscore::getWeekScore(int week, int diff) { return storedScore(formatWeek(week, diff)); }

int Highscore::getComboInt(const std::string& combo) {
    if (combo == "MFC") return 4;
    if (combo == "GFC") return 3;
    if (combo == "FC") return 2;
    if (combo == "SDCB") return 1;
    return 0;
}

void Highscore::saveScore(const std::string& song, int score, int diff) {
    XQio::postScore(score, song);
    if (botPlayOn()) {
        trace(botPlayTrace);
        return;
    }
    keepHigherScore(formatSong(song, diff), score);
}

void Highscore::saveCombo(const std::string& song, const std::string& combo, int diff) {
    const std::string key = formatSong(song, diff);
    // "(GFC) A" is cut to "(GFC" here and becomes "GFC" below; without a ')' find returns npos and
    // the whole text stays.
    std::string rank = combo.substr(0, combo.find(')'));
    std::erase(rank, '(');
    if (botPlayOn()) return;
    const auto it = songCombos.find(key);
    if (it == songCombos.end() || getComboInt(it->second) < getComboInt(rank)) setCombo(key, rank);
}

void Highscore::saveWeekScore(int week, int score, int diff) {
    XQio::postScore(score, "Week " + std::to_string(week));
    if (botPlayOn()) {
        trace(botPlayTrace);
        return;
    }
    keepHigherScore(formatWeek(week, diff), score);
}

void Highscore::setScore(const std::string& key, int score) {
    // Overwrites without comparing, so a caller that wants the best score kept must compare first.
    songScores[key] = score;
    mirrorAndFlush("songScores", songScores);
}

void Highscore::setCombo(const std::string& key, const std::string& combo) {
    songCombos[key] = combo;
    mirrorAndFlush("songCombos", songCombos);
}

void Highscore::load() {
    loadMap("songScores", songScores,
            [](const Value& v) { return Dyn::isNumber(v) ? std::optional<int>(Dyn::toInt(v)) : std::nullopt; });
    loadMap("songCombos", songCombos, [](const Value& v) {
        return v.is_string() ? std::optional<std::string>(v.get<std::string>()) : std::nullopt;
    });
}

void Highscore::resetScores() {
    // With the field null, the next merge starts from an empty object, so wiped results cannot
    // return from the slot.
    FlxG::save.set("songScores", nullptr);
    FlxG::save.set("songCombos", nullptr);
    for (auto& [key, score] : songScores) score = 0;
    for (auto& [key, combo] : songCombos) combo.clear();
}
