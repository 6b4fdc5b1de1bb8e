#pragma once

#include "publisher/mmp_manager.h"

// The install attribution provider, started from the settings' app token once
// the player agreed to analytics (its start reports the device). Events reach
// only the other provider.
class AdjustManager : public MmpBaseManager {
public:
    void Init() override;
    void SetConsent(bool consent) override;

private:
    bool _ready = false;  // a token and an SDK: waiting for consent
    bool _started = false;
};
