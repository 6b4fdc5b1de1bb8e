#pragma once

#include "publisher/base_manager.h"

namespace services {
class IRatePrompt;
}

// Connects the rate-the-game prompt package to the SDK's settings: the store
// identifiers when the settings allow the prompt, and a prompt request after
// every completed level (the package decides whether it shows).
class RateManager : public BaseManager {
public:
    // The package's prompt is on screen (no interstitial shows over it).
    bool IsShow() const;
    void OnGameFinished(bool levelComplete);
    void Show(bool force);

    void Start() override;

private:
    bool Allowed() const;
    static services::IRatePrompt* Prompt();
};
