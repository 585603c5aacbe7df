// Harness options that start the whole program the way its entry does (manifests, window, the
// root game object and the caching screen), with the generated asset tree as root.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "shell/ApplicationMain.h"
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

// Steps until the current state is a T; the state, or null once the application ended or two
// minutes of real time passed. Loading runs on a worker thread, so the frame count it takes
// depends on the machine's load: the limit is in real time, not in frames.
template <class T>
std::shared_ptr<T> stepUntilState(TestHarness& harness) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (std::chrono::steady_clock::now() < deadline) {
        if (auto state = harness.stateAs<T>()) return state;
        if (!harness.step()) return nullptr;
    }
    return harness.stateAs<T>();
}
