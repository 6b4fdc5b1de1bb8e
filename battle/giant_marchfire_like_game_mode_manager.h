#pragma once

#include "battle/marchfire_stage.h"

class PersonGiant;

// The giant shooting stage: after the transition the giant stands at the
// stage's start, the stick steers it and it fires at the nearest enemy; the
// camera follows the giant from above.
class GiantMarchfireLikeGameModeManager : public MarchfireStage {
public:
    engine::Ref<PersonGiant> giant;  // authored

    void Init();
    // The giant's stage does not move the landed people.
    void InitStage(const std::vector<Person*>&) override { Init(); }
    void BeginTransitionToMarchfireStage() { BeginMarchfireLikeGameplay(); }
    // One frame: the giant's step and shot in the stick phase, then the camera.
    void DoUpdate() override;
    void UpdateTopDownCamera();
    // The battle was decided: no further shot, and no stage after the transition.
    void StopMarchfireLikeGameplay() override;

protected:
    void StartMarchfireStage() override;
};
