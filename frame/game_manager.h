#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

// Marks the end of the rope phase (`whenDone`) and offers development moves by build order.
class GameManager : public engine::Behaviour {
public:
    static engine::Ref<GameManager> Instance;
    static engine::Event<> whenDone;

    bool done = false;

    void IsDone(bool val);
    void NextLevel();
    void RestartLevel();
    void DelayedNextLevel();
    void DelayedRestartLevel();

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Coroutine Delayed(bool next);
};
