#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

class QVManager;
class Ads;

// Base of every manager of the SDK: gives it the hub and the cross-promotion
// box, and tells a destruction at quit from one during play.
class BaseManager : public engine::Behaviour {
public:
    static engine::Ref<QVManager> QVMANAGER;
    static engine::Ref<Ads> CROSSPROMO;

    QVManager* qvManager() const { return QVMANAGER.Get(); }
    Ads* crossPromo() const { return CROSSPROMO.Get(); }

    void Awake() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    virtual void OnDestroyNotQuitting() {}

protected:
    bool isQuitting = false;
};
