// The step character's class table for scripts ("smTools.SMNote").
#include "rhythm/smTools/SMNote.h"

#include "reflect/Boxed.h"
#include "reflect/ClassRegistry.h"

// Called both by SMMeasure's registration and by the constant below; the static local makes the
// second call do nothing.
void SMNote::registerReflection() {
    static const bool registered = [] {
        using Box = Boxed<SMNote>;
        ClassRegistry::define<Box>("smTools.SMNote", "")
            .field("data", [](Box& b) { return b.object->data; })
            .field("lane", [](Box& b) { return b.object->lane; })
            .factory([](const std::vector<Dynamic>& a) {
                // Arguments are the step text, then the column.
                return std::make_shared<Box>(std::make_shared<SMNote>(ReflectConvert::from<std::string>(a[0]), a[1].toInt()));
            }, 2);
        return true;
    }();
    (void)registered;
}

namespace {
// Initialising this constant registers the class at program start without an explicit call.
const bool noteReflected = (SMNote::registerReflection(), true);
}  // namespace
