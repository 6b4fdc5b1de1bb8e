#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

// The landing grid: hands out ground slots row by row from the land position.
class ArmyOnLandOrganizer : public engine::Behaviour {
public:
    float Zdistance = 15;
    float initialX = 0;
    engine::Vector3 currentPosition{0, 0, 0};
    float MaxXdistance = 8;
    float MinXDistance = -8;
    int zDistanceOffset = 1;

    void Init(const engine::Vector3& startPosition);
    // The next slot of the row being filled; wraps to a new row past the bound.
    engine::Vector3 GetPositionIncreasingColumns();
    // The same grid turned a quarter, so the rows run along x.
    engine::Vector3 GetPositionIncreasingRows();
};
