// A state with an entry and an exit transition. create() opens the entry overlay (unless
// skipNextTransIn); a switch request starts the exit transition and is carried out when it ends,
// ignoring every later request meanwhile (unless skipNextTransOut, which lets it through at once).
#pragma once

#include <memory>

#include "core/FlxState.h"
#include "core/TransitionData.h"

class Transition;

class FlxTransitionableState : public FlxState {
public:
    static inline std::shared_ptr<TransitionData> defaultTransIn;
    static inline std::shared_ptr<TransitionData> defaultTransOut;
    static inline bool skipNextTransIn = false;   // reset by the next transitionable state created
    static inline bool skipNextTransOut = false;  // reset by the next state that starts leaving

    // null takes the defaults at construction.
    explicit FlxTransitionableState(std::shared_ptr<TransitionData> transIn = nullptr,
                                    std::shared_ptr<TransitionData> transOut = nullptr);

    std::shared_ptr<TransitionData> transIn;
    std::shared_ptr<TransitionData> transOut;

    void create() override;
    bool switchTo(const std::shared_ptr<FlxState>& next) override;
    void destroy() override;

    bool hasTransIn() const { return transIn && transIn->type != "none"; }
    bool hasTransOut() const { return transOut && transOut->type != "none"; }
    bool exiting() const { return exiting_; }
    bool transOutFinished() const { return transOutFinished_; }

    void transitionIn();
    void transitionOut(std::function<void()> onExit);

private:
    void finishTransOut();

    bool exiting_ = false;
    bool transOutFinished_ = false;
    std::function<void()> onExit_;
};
