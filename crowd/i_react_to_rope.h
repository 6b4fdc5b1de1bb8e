#pragma once

// An object that changes its look while the rope lies on it: true while touched, false once the
// rope has left it.
class IReactToRope {
public:
    virtual ~IReactToRope() = default;
    virtual void SetColor(bool normal) = 0;
};
