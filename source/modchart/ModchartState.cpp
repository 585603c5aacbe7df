// Script host without a script engine.
#include "modchart/ModchartState.h"

std::shared_ptr<ModchartState> ModchartState::createModchartState() { return std::make_shared<ModchartState>(); }

void ModchartState::setVar(const std::string&, const Value&) {}

Value ModchartState::getVar(const std::string&, const std::string&) { return nullptr; }

void ModchartState::executeState(const std::string&, const std::vector<Value>&) {}

void ModchartState::die() {}
