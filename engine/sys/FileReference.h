// "Save as" for the editors: asks the user for a file through an external chooser (zenity, else kdialog),
// writes the text there atomically, then dispatches "complete", "cancel" or "ioError". The chooser runs
// while save() waits; tests replace it with a scripted one.
#pragma once

#include "flash/EventDispatcher.h"

#include <functional>
#include <optional>
#include <string>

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

    // Tests script the chooser; an empty one restores the system chooser.
    static void setChooser(Chooser chooser);
    // The last path part with letters, digits, '.', '-' and '_' kept and anything else '_'; no leading dot;
    // "file" when nothing is left.
    static std::string portableFileName(const std::string& name);
    // The desktop chooser; Unavailable when neither tool is installed or QVT_HEADLESS is set.
    static Choice systemChooser(const std::string& defaultFileName);
};
