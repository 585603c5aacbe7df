// Registration order of the host functions.
#include "modchart/HostTable.h"

#include "modchart/ActorFunctions.h"
#include "modchart/CameraFunctions.h"
#include "modchart/NoteFunctions.h"
#include "modchart/SpriteFunctions.h"
#include "modchart/TweenFunctions.h"
#include "modchart/VideoFunctions.h"
#include "modchart/WindowFunctions.h"

// Puts each function into the Lua registry and records its name and parameter count. The bodies
// live only in the registry; entries_ keeps the names, repeated ones included.
void HostTable::add(const std::string& name, int parameters, LuaRegistry::HostFunction function) {
    LuaRegistry::set(name, parameters, std::move(function));
    entries_.push_back({name, parameters});
}

const HostTable& HostTable::all() {
    // The local static runs the families on the first call only; their order decides which of two
    // equal names wins.
    static const HostTable table = [] {
        HostTable t;
        SpriteFunctions::define(t);
        VideoFunctions::define(t);
        CameraFunctions::define(t);
        NoteFunctions::define(t);
        ActorFunctions::define(t);
        WindowFunctions::define(t);
        TweenFunctions::define(t);
        return t;
    }();
    return table;
}
