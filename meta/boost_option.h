#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"

class BoostOptionUIManager;

// One boost card as authored in the prompt's list.
struct BoostOption {
    std::string boostName;  // "Longer Rope" or "More People": the title and what the boost does
    engine::Color color{1, 1, 1, 1};
    uint32_t sprite = 0;
    engine::Ref<BoostOptionUIManager> ui;  // the card made for it
    int diamondPrice = 0;                  // authored but not read: every card costs the prompt's price
};
