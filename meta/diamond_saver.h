#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Text;
}

// The diamond balance: the stored amount plus what this level earned, shown in a counter.
class DiamondSaver : public engine::Behaviour {
public:
    engine::Ref<engine::Text> diamondCountTex;  // authored
    int startingDiamonds = 0;
    int newDiamonds = 0;

    void Init();
    void AddDiamonds(int amount);
    void SaveDiamonds();
    void ReduceDiamonds(int amount);
    int GetDiamondAmount() const;

private:
    void UpdateDiamondCountText();
};
