#pragma once

#include "crowd/person.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

// Where people go when they leave the end of the rope. The crowd hands each
// arriving person to the level's landing area through this, knowing nothing of
// what the people do once they stand there.
class LandingArea : public engine::Behaviour {
public:
    // The running level's landing area (the first one made); absent once it is gone.
    static inline engine::Ref<LandingArea> Current;

    // Takes the person in and returns where it is to stand.
    virtual engine::Vector3 PersonLand(Person* p) = 0;
    // After each landing: the crowd's count over the landing area follows.
    virtual void UpdateBubbleWhenUnderMaxNumberOfPeople() = 0;
};
