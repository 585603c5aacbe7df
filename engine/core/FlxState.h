// A screen: a group of objects with create(), and at most one open overlay (FlxSubState) at a time,
// which may open its own. Overlay requests take effect at the state's next update.
#pragma once

#include <functional>
#include <memory>
#include <typeindex>

#include "core/FlxTypedGroup.h"

class FlxSubState;

class FlxState : public FlxTypedGroup<FlxBasic> {
public:
    using Factory = std::function<std::shared_ptr<FlxState>()>;

    FlxState() = default;

    bool persistentUpdate = false;  // still updates under an open overlay
    bool persistentDraw = true;     // still draws under an open overlay
    bool destroySubStates = true;   // a closed overlay is destroyed

    // Runs once, when the state becomes current (overlays: when first opened).
    virtual void create();

    std::shared_ptr<FlxSubState> subState() const { return subState_; }
    virtual void openSubState(std::shared_ptr<FlxSubState> sub);
    virtual void closeSubState();
    // Carries out a pending open/close request now.
    void resetSubState();

    // One update step of this state and its overlays (the game calls it).
    void tryUpdate(double elapsed);
    void draw() override;
    void destroy() override;

    // Whether a switch request to `next` may be stored now (transitions delay it).
    virtual bool switchTo(const std::shared_ptr<FlxState>& next);
    // Called when the game carries out a switch away from this state (before it is destroyed).
    virtual void onSwitchedAway() {}

    bool created() const { return created_; }
    void markCreated() { created_ = true; }

    // What must hold before the game makes this state current: a switch to it waits (the current
    // state keeps running) until ready() is true, checked once per update step (from the request on,
    // also while an exit transition runs) and no more once it said yes. ready() owns what it
    // prepares (loaders, the assets they hold) until create() has run. requested: the switch is
    // asked for (false while an exit transition holds it back: no hurry yet).
    void startWhen(std::function<bool(bool requested)> ready) { startCondition_ = std::move(ready); }
    bool readyToStart(bool requested = true) {
        return readyToStart_ = readyToStart_ || !startCondition_ || startCondition_(requested);
    }
    void dropStartCondition() { startCondition_ = nullptr; }

    // Factories for FlxG::resetState: a fresh instance of T with no arguments.
    template <class T>
    static void registerFactory() {
        registerFactory(typeid(T), [] { return std::static_pointer_cast<FlxState>(std::make_shared<T>()); });
    }
    static void registerFactory(std::type_index type, Factory factory);
    static std::shared_ptr<FlxState> createLike(const FlxState& state);  // null without a factory

private:
    std::shared_ptr<FlxSubState> subState_;
    std::shared_ptr<FlxSubState> requestedSubState_;
    bool requestSubStateReset_ = false;
    bool created_ = false;
    std::function<bool(bool)> startCondition_;
    bool readyToStart_ = false;  // startCondition_ has held once
};
