#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

class QVManager;

// Base of every manager of the SDK: gives it the hub, and tells a destruction
// at quit from one during play.
class BaseManager : public engine::Behaviour {
public:
    static engine::Ref<QVManager> QVMANAGER;

    QVManager* qvManager() const { return QVMANAGER.Get(); }

    void Awake() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    virtual void OnDestroyNotQuitting() {}

protected:
    bool isQuitting = false;
};
