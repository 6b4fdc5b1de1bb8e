#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class TextMesh;
class Transform;
}  // namespace engine

// A rounded backing behind a world label, so that a count reads on any sky or
// ground: it faces the camera as the label does, just behind it, and stretches
// to the label's width.
class LabelBacking : public engine::Behaviour {
public:
    engine::Ref<engine::TextMesh> label;
    engine::Ref<engine::Transform> backing;  // a quad of unit size
    engine::Vector2 padding{0.7f, 0.45f};    // world units around the text

protected:
    void LateUpdate() override;
};
