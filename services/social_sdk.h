#pragma once

#include <functional>

namespace services {

// The social network's SDK: started once, it reports app activations and
// tells the game when its own screens cover the game.
class ISocialSdk {
public:
    using InitCallback = std::function<void()>;
    // isGameShown: false while the SDK's screen covers the game.
    using VisibilityCallback = std::function<void(bool isGameShown)>;

    virtual ~ISocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init(InitCallback onInitComplete, VisibilityCallback onVisibilityChanged) = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace services
