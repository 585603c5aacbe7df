// Default widget-event handler.
#include "core/FlxUIState.h"

// Ignores the event, so screens without widgets need no override.
void FlxUIState::getEvent(const std::string&, const std::shared_ptr<FlxBasic>&, const nlohmann::ordered_json&,
                          const std::vector<nlohmann::ordered_json>&) {}
