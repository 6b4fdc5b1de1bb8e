#pragma once

#include "publisher/mmp_manager.h"

// The install attribution provider, started from the settings' app token.
// Events reach only the other provider.
class AdjustManager : public MmpBaseManager {
public:
    void Init() override;
};
