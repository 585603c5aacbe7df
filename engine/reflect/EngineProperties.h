// Property tables of the engine classes whose own modules register none (cameras). Filled once, before
// the first lookup by object, so tweens, bars and scripts reach these fields by name.
#pragma once

struct EngineProperties {
    static void registerAll();  // idempotent
};
