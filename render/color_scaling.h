#pragma once

// A person's brightness, shared by reference between the person's mesh effects
// and the instanced drawing: 0 at rest, raised toward 2 by the pop-in flash.
// The crowd drawing reads it every frame, so the flash shows without the
// drawing knowing who changed it.
class ColorScaling {
public:
    float scaling = 0;

    explicit ColorScaling(float value = 0) : scaling(value) {}

    void SetColorScaling(float value) { scaling = value; }
    float GetColorScaling() const { return scaling; }
};
