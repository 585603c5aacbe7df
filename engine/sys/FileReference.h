// "Save as" for the editors: asks the user for a file through an external chooser (zenity, else kdialog),
// writes the text there atomically, then dispatches "complete", "cancel" or "ioError". save() waits for
// the chooser; startSave() runs it as a child process that poll() checks once per frame, so the game
// goes on meanwhile. Tests replace either chooser with a scripted one.
#pragma once

#include "flash/EventDispatcher.h"

#include <functional>
#include <optional>
#include <string>

#include <memory>

class FileReference : public EventDispatcher {
public:
    struct Choice {
        enum class Kind { Chosen, Cancelled, Unavailable };
        Kind kind = Kind::Unavailable;
        std::string path;  // when Chosen
    };
    // Asks for a path, offering the (already portable) default file name.
    using Chooser = std::function<Choice(const std::string& defaultFileName)>;

    // Dispatches exactly one of COMPLETE, CANCEL or IO_ERROR before returning.
    void save(const std::string& text, const std::string& defaultFileName = "");

    // A chooser that answers later: poll() gives the choice once it is made.
    class PendingChoice {
    public:
        virtual ~PendingChoice() = default;
        virtual std::optional<Choice> poll() = 0;
    };
    using AsyncChooser = std::function<std::unique_ptr<PendingChoice>(const std::string& defaultFileName)>;

    // Starts the chooser and returns at once; a save already running is left to finish.
    void startSave(const std::string& text, const std::string& defaultFileName = "");
    // Once per frame: when the choice has been made, writes the file and dispatches one event.
    // True while the chooser is still open.
    bool poll();
    bool pending() const { return static_cast<bool>(pendingChoice_); }
    // The last finished save: how the chooser answered and the file written (when COMPLETE).
    Choice::Kind lastChoice() const { return lastChoice_; }
    const std::string& savedPath() const { return savedPath_; }

    static void setAsyncChooser(AsyncChooser chooser);
    // The desktop chooser as a child process; it answers Unavailable at once when neither tool is
    // installed or QVT_HEADLESS is set. Dropping the pending choice ends the child.
    static std::unique_ptr<PendingChoice> systemAsyncChooser(const std::string& defaultFileName);

    // Tests script the chooser; an empty one restores the system chooser.
    static void setChooser(Chooser chooser);
    // The last path part with letters, digits, '.', '-' and '_' kept and anything else '_'; no leading dot;
    // "file" when nothing is left.
    static std::string portableFileName(const std::string& name);
    // The desktop chooser; Unavailable when neither tool is installed or QVT_HEADLESS is set.
    static Choice systemChooser(const std::string& defaultFileName);

private:
    void finish(const Choice& choice, const std::string& text);

    std::unique_ptr<PendingChoice> pendingChoice_;
    std::string pendingText_;
    Choice::Kind lastChoice_ = Choice::Kind::Unavailable;
    std::string savedPath_;
};
