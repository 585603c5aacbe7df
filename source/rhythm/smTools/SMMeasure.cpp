// Splitting a measure's rows into step characters; the class table for scripts.
#include "rhythm/smTools/SMMeasure.h"

#include "reflect/Boxed.h"
#include "reflect/ClassRegistry.h"

// The loop reads _measure because `rows` has been moved from by then. Notes form one flat list in
// row order with the lane restarting at 0 on each row: "1000", "0001" and the closing empty string
// give eight notes, the empty one adding none.
SMMeasure::SMMeasure(std::vector<std::string> rows) : _measure(std::move(rows)) {
    for (const std::string& row : _measure)
        for (std::size_t i = 0; i < row.size(); ++i) notes.emplace_back(std::string(1, row[i]), static_cast<int>(i));
}

void SMMeasure::registerReflection() {
    static const bool registered = [] {
        // Static initialisation order across source files is not fixed, so the note class is
        // registered here explicitly.
        SMNote::registerReflection();
        using Box = Boxed<SMMeasure>;
        ClassRegistry::define<Box>("smTools.SMMeasure", "")
            .field("notes",
                   [](Box& b) {
                       std::vector<Dynamic> notes;  // each note shares the measure's life
                       // The aliasing shared_ptr points at the note but owns the measure. Growing
                       // or shrinking `notes` while such a pointer is held could leave it
                       // dangling.
                       for (SMNote& note : b.object->notes) notes.push_back(boxed(std::shared_ptr<SMNote>(b.object, &note)));
                       return Dynamic(std::move(notes));
                   })
            .field("_measure", [](Box& b) { return b.object->_measure; })
            .factory([](const std::vector<Dynamic>& a) {
                return std::make_shared<Box>(std::make_shared<SMMeasure>(ReflectConvert::from<std::vector<std::string>>(a[0])));
            }, 1);
        return true;
    }();
    (void)registered;
}

namespace {
const bool measureReflected = (SMMeasure::registerReflection(), true);
}  // namespace
