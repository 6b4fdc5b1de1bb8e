#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

// A shop tab's 3D preview of its selection.
class IShowcaseItemType {
public:
    virtual ~IShowcaseItemType() = default;
    virtual void Init() = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    // Shows the current selection again.
    virtual void ModifyShowcaseItem() = 0;
};

// The preview object with an applier of the tab's item type among its children.
class ShowcaseManager : public engine::Behaviour, public IShowcaseItemType {
public:
    engine::Ref<engine::GameObject> shopOptionSetterGameObject;  // authored

    void Init() override {}
    void Activate() override;
    void Deactivate() override;
    void ModifyShowcaseItem() override;
};
