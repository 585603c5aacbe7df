// The registry of reflected classes; FlxBasic's table is built in on first use.
#include "reflect/ClassRegistry.h"

#include "reflect/EngineProperties.h"
#include "render/FlxCamera.h"

#include <map>

namespace {
struct Registry {
    std::map<std::string, std::unique_ptr<ClassInfo>> byName;
    std::vector<ClassInfo*> all;
};

void defineBasic(Registry& registry) {
    auto info = std::make_unique<ClassInfo>("FlxBasic", nullptr, [](const FlxBasic&) { return true; }, typeid(FlxBasic));
    ClassInfo* basic = info.get();
    registry.all.push_back(basic);
    registry.byName.emplace("FlxBasic", std::move(info));
    ClassRegistry::Builder<FlxBasic>(*basic)
        .member("ID", &FlxBasic::ID)
        .member("active", &FlxBasic::active)
        .member("visible", &FlxBasic::visible)
        .member("alive", &FlxBasic::alive)
        .member("exists", &FlxBasic::exists)
        // A List of camera objects, or null while the object draws on its group's or the default cameras.
        // Setting anything but a List (null included) goes back to inheriting them.
        .field("cameras",
               [](FlxBasic& o) {
                   if (!o.cameras()) return Dynamic();
                   std::vector<Dynamic> cameras(o.cameras()->begin(), o.cameras()->end());
                   return Dynamic(std::move(cameras));
               },
               [](FlxBasic& o, const Dynamic& v) {
                   if (v.kind() != Dynamic::Kind::List) return o.setCameras(std::nullopt);
                   CameraList cameras;
                   for (const Dynamic& entry : v.list())
                       if (auto camera = entry.objectAs<FlxCamera>()) cameras.push_back(std::move(camera));
                   o.setCameras(std::move(cameras));
               });
}

Registry& registry() {
    static Registry* instance = [] {
        auto* r = new Registry;  // lives for the run: registrars may run during static teardown
        defineBasic(*r);
        return r;
    }();
    return *instance;
}
}  // namespace

ClassInfo* ClassRegistry::byName(const std::string& name) {
    auto& r = registry();
    const auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second.get();
}

const ClassInfo* ClassRegistry::forObject(const FlxBasic& object) {
    EngineProperties::registerAll();  // here, so that every lookup by object sees the engine's tables
    const ClassInfo* best = nullptr;
    // Deepest wins; at equal depth the later registration (a boxed plain class, a root of its own, over
    // FlxBasic, which every object is an instance of and which is registered first).
    for (const ClassInfo* info : registry().all)
        if (info->isInstance(object) && (!best || info->depth() >= best->depth())) best = info;
    return best;
}

ClassInfo& ClassRegistry::add(std::unique_ptr<ClassInfo> info) {
    auto& r = registry();
    ClassInfo* raw = info.get();
    r.all.push_back(raw);
    r.byName[raw->name()] = std::move(info);
    return *raw;
}
