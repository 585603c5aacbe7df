// Harness options that start the whole program the way its entry does (manifests, window, the
// root game object and the caching screen), with the generated asset tree as root.
#pragma once

#include <string>
#include <vector>

#include "ApplicationMain.h"
#include "support/TestHarness.h"
#include "support/TestPaths.h"

inline TestHarness::Options programOptions(std::vector<std::string> args = {}, std::string assetRoot = "") {
    TestHarness::Options options;
    options.assetRoot = assetRoot.empty() ? TestPaths::assetRoot() : assetRoot;
    options.args = std::move(args);
    options.boot = [root = options.assetRoot](Application& app, const std::vector<std::string>& arguments) {
        ApplicationConfig config;
        config.rootPath = root;
        ApplicationMain::create(app, &config, arguments);
    };
    return options;
}

// Steps until the current state is a T (at most maxFrames frames); the state, or null.
template <class T>
std::shared_ptr<T> stepUntilState(TestHarness& harness, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
        if (auto state = harness.stateAs<T>()) return state;
        if (!harness.step()) return nullptr;
    }
    return harness.stateAs<T>();
}
