#pragma once

#include "engine/core/template.h"

namespace templates {

// A minion tagged "Enemy" with its contact trigger and model; a shooting
// level's minion carries the shooting levels' kind of controller.
engine::Template Enemy(int health, bool shootingLevel = false);
// A bigger enemy with its own animated model, a health label and the attack
// clip whose "Hit" event strikes the people it caught.
engine::Template Boss(int health);
// One tower floor: its body (filled by the "_Offset" share), health and diamond labels.
engine::Template TowerFloor();
// A count bubble that hovers over the army, or over the enemies (FollowGroup).
engine::Template CountBubble(bool overArmy);

}  // namespace templates
