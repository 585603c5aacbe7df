// Immediate and typed layout of bitmap-font text, reType and the menu-row glide.
#include "menus/Alphabet.h"

#include "core/FlxG.h"
#include "math/FlxRandom.h"
#include "shell/Paths.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sys/StringTools.h"
#include "tween/FlxTimer.h"

namespace {
// Turns a string into glyph sprites, either in one pass (addText) or one character per timer tick
// (startTypedText and typeNext). Both ways split the text into one-byte strings, place each glyph
// after lastSprite and use lastWasSpace to owe a gap. They treat spaces and symbols differently,
// so the same text is spaced differently in each. reType clears the glyphs and lays out anew with
// addText.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    out.reserve(text.size());
    for (char c : text) out.emplace_back(1, c);
    return out;
}
bool isLetter(const std::string& c) {
    return AlphaCharacter::alphabet.find(StringTools::toLowerCase(c)) != std::string::npos;
}
bool contains(const std::string& set, const std::string& c) { return set.find(c) != std::string::npos; }
}  // namespace

Alphabet::Alphabet(double x, double y, const std::string& text_, bool bold, bool typed)
    : FlxTypedSpriteGroup<FlxSprite>(x, y), text(text_), _finalText(text_), isBold(bold), pastX(x), pastY(y) {
    if (text.empty()) return;
    if (typed) startTypedText();
    else addText();
}

// Glyph positions include the group's own x, so it is subtracted to get back to text coordinates.
double Alphabet::lastSpriteRight() const { return lastSprite ? lastSprite->x - x + lastSprite->width : 0; }

void Alphabet::addText() {
    setPosition(x, y);  // carries plain writes of x/y over to the glyphs, so their offsets read true
    splitWords = characters(_finalText);
    double xPos = 0;
    for (const std::string& c : splitWords) {
        // Several spaces or dashes in a row still owe a single gap. Example: after a glyph ending
        // at 45, the next one starts at 85.
        if (c == " " || c == "-") lastWasSpace = true;
        if (!isLetter(c)) continue;  // digits, symbols and line feeds draw nothing here
        if (lastSprite) xPos = lastSpriteRight();
        if (lastWasSpace) {
            xPos += 40;
            lastWasSpace = false;
        }
        auto letter = std::make_shared<AlphaCharacter>(xPos, 0);
        listOAlphabets.push_back(letter);
        if (isBold) letter->createBold(c);
        else letter->createLetter(c);
        add(letter);
        lastSprite = letter;
    }
}

void Alphabet::startTypedText() {
    _finalText = text;
    splitWords = characters(_finalText);
    // Shared with the timer's callback, so the typing position survives from tick to tick.
    auto run = std::make_shared<TypingRun>();
    typingTimer_ = std::make_shared<FlxTimer>();
    // destroy() and the destructor cancel the timer, so `this` outlives every tick.
    typingTimer_->start(0.05, [this, run](FlxTimer& timer) {
        typeNext(*run);
        // Sets a new random delay for the next character; the 0.05 s above covers the first one.
        timer.time = FlxG::random.float_(0.04, 0.09);
    }, static_cast<int>(splitWords.size()));
}

void Alphabet::typeNext(TypingRun& run) {
    if (run.index >= splitWords.size()) return;
    const std::string c = splitWords[run.index++];
    // A line feed uses up a tick and draws nothing: it matches none of the three character sets
    // and returns below.
    if (c == "\n") {
        yMulti += 1;
        xPosResetted = true;
        run.xPos = 0;
        run.row += 1;
    }
    if (c == " ") lastWasSpace = true;
    const bool digit = contains(AlphaCharacter::numbers, c);
    // The space is one of the symbols, so it gets a glyph too. Example: after a 40 px glyph at 0,
    // the space sits at 0 + 43 + 20 = 63.
    const bool symbol = contains(AlphaCharacter::symbols, c);
    if (!isLetter(c) && !digit && !symbol) return;

    if (lastSprite && !xPosResetted) {
        lastSprite->updateHitbox();
        run.xPos += lastSprite->width + 3;
    } else {
        xPosResetted = false;
    }
    if (lastWasSpace) {
        run.xPos += 20;
        lastWasSpace = false;
    }
    auto letter = std::make_shared<AlphaCharacter>(run.xPos, 55 * yMulti);
    listOAlphabets.push_back(letter);
    // Must precede createLetter, which computes y from the row.
    letter->row = run.row;
    if (isBold) {
        letter->createBold(c);
    } else {
        if (digit) letter->createNumber(c);
        else if (symbol) letter->createSymbol(c);
        else letter->createLetter(c);
        // Shifts the glyph but not run.xPos, so the 90 px do not add up along the row.
        letter->x += 90;
    }
    if (FlxG::random.float_(0, 100) < 40) FlxG::sound.play(Paths::soundRandom("GF_", 1, 4));
    add(letter);
    lastSprite = letter;
}

void Alphabet::reType(const std::string& newText) {
    for (const auto& glyph : listOAlphabets) remove(glyph, true);
    _finalText = text = newText;
    // Makes the new layout start at the left edge instead of after a removed glyph.
    lastSprite = nullptr;
    updateHitbox();
    listOAlphabets.clear();
    setPosition(pastX, pastY);
    addText();
}

void Alphabet::update(double elapsed) {
    if (isMenuItem && !destroyed()) {
        const double scaled = targetY * 1.3;
        // Covers 30% of the remaining distance per call. Example: with a height of 720 and targetY
        // 1 the goal is 156 + 345.6 = 501.6, so y goes from 345.6 to 392.4.
        setPosition(x, y + (120 * scaled + FlxG::height * 0.48 - y) * 0.3);
        setPosition(x + (targetY * 20 + 90 - x) * 0.3, y);
    }
    FlxTypedSpriteGroup<FlxSprite>::update(elapsed);
}

void Alphabet::stopTyping() {
    if (!typingTimer_) return;
    typingTimer_->cancel();
    // Drops the callback along with the `this` pointer it holds.
    typingTimer_->onComplete = nullptr;
}

Alphabet::~Alphabet() { stopTyping(); }

void Alphabet::destroy() {
    stopTyping();
    FlxTypedSpriteGroup<FlxSprite>::destroy();
}
