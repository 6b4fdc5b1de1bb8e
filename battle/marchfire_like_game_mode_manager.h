#pragma once

#include <vector>

#include "battle/marchfire_stage.h"
#include "crowd/person.h"

class MarchfireLikeArmy;

// The army shooting stage: the landed army gathers during the transition,
// then follows the mover the stick steers, turned the way it goes and firing
// volleys; the camera follows the crowd's centre from above.
class MarchfireLikeGameModeManager : public MarchfireStage {
public:
    engine::Ref<MarchfireLikeArmy> marchfireLikeArmy;  // authored
    const std::vector<Person*>* landedPeople = nullptr;

    void Init(const std::vector<Person*>& landed);
    void InitStage(const std::vector<Person*>& landed) override { Init(landed); }
    // One frame of the stage while the landing area hands the army over.
    void DoUpdate() override;
    void StopMarchfireLikeGameplay() override;
    // Parts of a stick-phase frame on their own: the mover's step with the guns
    // aimed again, and the mover's step alone. The stage's frame does not use them.
    void UpdateJoystickArmy();
    void UpdateJoystickTransform();

protected:
    void StartMarchfireStage() override;
    void TransitionStarted() override;

private:
    void JoyStickControlledArmyUpdate();
    void UpdateTopDownCamera();
    // The army no longer steps through character controllers: those head for a fixed
    // gathering point whatever the person is told.
    void RemoveCharacterControllers();
    // Each landed person's place relative to `anchor`, kept while the army is sent
    // about: people do not push each other apart, and all sent to one point they
    // would end up standing in one another.
    void TakeFormation(const engine::Vector3& anchor);
};
