#pragma once

#include "publisher/base_manager.h"

// Switches on the analytics SDK that receives the milestone and revenue
// events, once its dependency check is done, and only as far as the player's
// analytics answer allows.
class FirebaseManager : public BaseManager {
public:
    void Start() override;
    // Collection follows the stored analytics answer ("GDPR_ANALYTICS").
    void ApplyConsent();

private:
    bool ready = false;
};
