/*
 * Hands out landing slots from a cursor that steps x by one unit and moves z on once a row passes
 * its bound. Both getters advance the same cursor, so each call uses up a slot.
 */
#include "battle/army_on_land_organizer.h"

#include "crowd/path_manager.h"
#include "frame/game_config.h"

void ArmyOnLandOrganizer::Init(const engine::Vector3& startPosition) {
    zDistanceOffset = GameConfig::INFINITEPEOPLEWITHOUTFOG ? 2 : 1;
    initialX = startPosition.x;
    currentPosition = startPosition;
}

engine::Vector3 ArmyOnLandOrganizer::GetPositionIncreasingColumns() {
    const float y = PathManager::landPosition.y;
    const engine::Vector3 slot{currentPosition.x, y, currentPosition.z};
    Zdistance = currentPosition.z;
    const bool towardPlus = GameConfig::SETPLAYERPOSITIONSIDESORIGIN;
    float x = currentPosition.x + (towardPlus ? 1.0f : -1.0f);
    float z = currentPosition.z;
    // From x 6 with a bound of 8, slots go out at 6, 7 and 8; the step to 9 wraps to 6.
    if (towardPlus ? x > MaxXdistance : x < MinXDistance) {
        x = initialX;
        z = currentPosition.z + static_cast<float>(zDistanceOffset);
        Zdistance = z;
    }
    currentPosition = {x, y, z};
    return slot;
}

engine::Vector3 ArmyOnLandOrganizer::GetPositionIncreasingRows() {
    // A slot at x 3, z 15 comes out at x 5, z 13.
    const engine::Vector3 c = GetPositionIncreasingColumns();
    return {c.z - 10, c.y, c.x + 10};
}
