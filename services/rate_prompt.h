#pragma once

#include <functional>
#include <string>

namespace services {

// The rate-the-game prompt package: given the store identifiers, it shows
// its prompt when asked, under its own rules (how many requests first, never
// twice), or at once when forced.
class IRatePrompt {
public:
    virtual ~IRatePrompt() = default;
    virtual void SetStoreIds(const std::string& iosAppId, const std::string& googlePlayBundleId) = 0;
    // The prompt is on screen.
    virtual bool IsShown() const = 0;
    virtual void Show(bool force) = 0;
};

// The prompt's view: the window draws it with the UI; headless it waits out its time.
class IRatePromptView {
public:
    // rated: the player chose to rate rather than later.
    using CloseCallback = std::function<void(bool rated)>;

    virtual ~IRatePromptView() = default;
    virtual void Show(CloseCallback onClose) = 0;
    virtual bool IsShowing() const = 0;
    // Real (unscaled) time, every frame.
    virtual void Tick(float /*unscaledDt*/) {}
};

}  // namespace services
