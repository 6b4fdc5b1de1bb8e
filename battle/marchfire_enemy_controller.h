#pragma once

#include "battle/enemy_controller.h"

// A minion of a shooting level. It fights as any other; it is its own kind so
// that a shooting level's enemies can be told apart and given their own
// behaviour without touching the other levels'.
class MarchfireEnemyController : public EnemyController {};
