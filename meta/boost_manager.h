#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"

// The pre-level boost prompt. Every choice, and BoostLevel, ends by calling the
// callback given to Init.
class BoostManager : public engine::Behaviour {
public:
    void Init(std::function<void()> callback) { continueCallback = std::move(callback); }
    virtual void ShowBoostPrompt() { Continue(); }
    virtual void BoostLevel(const std::string& /*boostName*/) { Continue(); }

protected:
    void Continue() {
        if (continueCallback) continueCallback();
    }
    std::function<void()> continueCallback;
};
