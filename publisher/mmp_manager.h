#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "publisher/base_manager.h"

// One attribution provider.
class MmpBaseManager : public BaseManager {
public:
    virtual void Init() {}
    virtual void SendEvent(const std::string& /*eventName*/) {}
    virtual void SetConsent(bool /*consent*/) {}
};

class AdjustManager;
class TenjinManager;

// Fans attribution events out to the providers the settings switch on, and
// starts them when the ads manager asks, announcing it with OnMmpsInit.
class MmpManager : public BaseManager {
public:
    engine::Event<> OnMmpsInit;

    // Authored: the two providers (children of the hub).
    engine::Ref<AdjustManager> adjustManager;
    engine::Ref<TenjinManager> tenjinManager;

    void Init();
    void SendEvent(const std::string& eventName);
    void SetConsent(bool consent);
    bool IsInit() const { return initDone; }

    void Awake() override;

private:
    void ChooseProviders();

    std::vector<engine::Ref<MmpBaseManager>> _mmps;
    bool providersChosen = false;
    bool initDone = false;
};
