#pragma once

#include <string>

#include "render/base_react.h"
#include "rope/i_react_to_collision.h"

class PlayerManager;

// A diamond on the course: the rope, or a person running into it, collects it once for one
// diamond; it blips and then hides.
class Collectable : public BaseReact, public IReactToCollision {
public:
    std::string tagType = "Person";

    void Collect();
    void ReactToCollision(const std::string& colliderTag) override;
    void SetColor(bool normal);

    bool IsCollected() const { return collected; }

    void Start() override;

protected:
    void AfterBlip() override;

private:
    PlayerManager* playerManager = nullptr;
    // Set by the first collection: the rope's report and a person's contact can both arrive
    // before the pickup hides, and each must not pay again.
    bool collected = false;
};
