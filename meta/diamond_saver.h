#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_handle.h"

namespace engine {
class Text;
}

// The diamond balance: the stored amount plus what this level earned, shown in a counter.
class DiamondSaver : public engine::Behaviour {
public:
    engine::Ref<engine::Text> diamondCountTex;  // authored
    // Authored: the counter rolls up to a grown balance over this many seconds
    // (real time); 0 shows every change at once. A drop always shows at once.
    float countUpTime = 0;
    int startingDiamonds = 0;
    int newDiamonds = 0;

    void Init();
    void AddDiamonds(int amount);
    void SaveDiamonds();
    // Pays a price from the stored balance; a price the balance cannot pay (or
    // a negative one) is refused and changes nothing.
    bool ReduceDiamonds(int amount);
    int GetDiamondAmount() const;
    // The number the counter shows now (behind the balance while it rolls up).
    int ShownDiamonds() const { return shown; }

protected:
    void OnDestroy() override;

private:
    void UpdateDiamondCountText(bool atOnce = false);
    void Show(int value);

    int shown = 0;
    engine::TweenHandle countTween;
};
