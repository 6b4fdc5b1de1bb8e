#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

// Walks the shared rope path point by point at a speed that grows with the index.
class PathFollower : public engine::Behaviour {
public:
    int currentIndex = -1;
    int nextIndex = 1;
    bool onRope = false;
    float baseSpeed = 80;
    float moveSpeed = 80;
    engine::Vector3 pos{0, 0, 0};
    int currentNode = 0;
    int currentNodePosition = 0;
    float maxMoveSpeed = 100;
    float indexCoefficient = 2;
    int nextParticleJump = 3;
    engine::Transform* myTransform = nullptr;
    float step = 0;

    virtual void Reset(int index);
    virtual void DropOff() { onRope = false; }
    virtual void Rotate(const engine::Vector3& /*current*/, const engine::Vector3& /*nextPos*/) {}
    virtual void NormalMove() { MoveTo(pos); }

    void MoveTo(const engine::Vector3& p);
    int GetCurrentIndex() const { return currentIndex < 0 ? 0 : currentIndex; }
    // The path point the follower last stood on. Right after a reset that is the
    // point it was put on, which currentIndex reads one short of until it moves.
    int GetStandingIndex() const { return justReset ? nextIndex : GetCurrentIndex(); }
    int GetNextIndex() const { return nextIndex; }
    bool IsOnRope() const { return onRope; }
    void GoBackByOne();
    void GoBackBy(int num);
    void IncreaseMoveSpeed();
    void CheckRotation();

protected:
    void Advance();

private:
    bool justReset = false;
};
