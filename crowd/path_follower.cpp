/*
 * Moves an object along the shared path. Reset puts it on a point and arms it; each MoveTo takes
 * one frame's step, and on arrival Advance picks the next point or calls DropOff past the end.
 */
#include "crowd/path_follower.h"

#include <algorithm>

#include "crowd/path_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

void PathFollower::Reset(int index) {
    const int count = PathManager::PathCount();
    // Without a path nothing changes, so a follower that was never reset keeps a null myTransform
    // and MoveTo ignores it.
    if (count == 0) return;
    // Callers pass reached indices; clamp so a stale one can never read past the path.
    index = std::clamp(index, 0, count - 1);
    // Reset(5) leaves currentIndex at 4 and nextIndex at 5; the first Advance makes them 5 and 8.
    currentIndex = index - 1;
    nextIndex = index;
    myTransform = &transform();
    pos = PathManager::PathPoint(index);
    myTransform->SetPosition(pos);
    onRope = true;
    justReset = true;
}

void PathFollower::MoveTo(const engine::Vector3& p) {
    if (!onRope || !myTransform) return;
    // With the default values, index 6 gives 80 + 2 * 6 = 92, and from index 10 on the cap of 100
    // holds.
    moveSpeed = std::min(maxMoveSpeed, baseSpeed + indexCoefficient * static_cast<float>(nextIndex));
    step = engine::Time::DeltaTime() * moveSpeed;
    engine::Vector3 now = engine::MoveTowards(myTransform->GetPosition(), p, step);
    myTransform->SetPosition(now);
    if (glm::length(now - p) < 0.001f) Advance();
}

void PathFollower::Advance() {
    justReset = false;
    currentIndex = nextIndex;
    // The end check must come before PathPoint, because strides of 3 can jump past the last index:
    // on 10 points, 9 is followed by 12.
    if (currentIndex >= PathManager::PathCount()) {
        DropOff();
        return;
    }
    pos = PathManager::PathPoint(currentIndex);
    nextIndex = currentIndex + nextParticleJump;
}

void PathFollower::GoBackByOne() {
    Reset(currentIndex <= 0 ? 0 : currentIndex - 1);
}

void PathFollower::GoBackBy(int num) {
    // From index 7, going back by 3 resets to 4, while 7 or more resets to 0.
    Reset(num < currentIndex ? currentIndex - num : 0);
}

void PathFollower::IncreaseMoveSpeed() {
    if (moveSpeed < maxMoveSpeed) moveSpeed += 4;
}

void PathFollower::CheckRotation() {
    if (currentIndex != currentNode) return;
    const int next = currentNodePosition + 1;
    if (next < 0 || next >= static_cast<int>(PathManager::nodePositions.size())) return;
    const int k = PathManager::nodePositions[next];
    if (k < 0 || k >= PathManager::PathCount() || currentNode >= PathManager::PathCount()) return;
    Rotate(PathManager::PathPoint(currentNode), PathManager::PathPoint(k));
    currentNode = k;
    currentNodePosition = next;
}
