#include "publisher/rate_manager.h"

#include "publisher/device_info.h"
#include "publisher/qv_config.h"
#include "publisher/qv_manager.h"
#include "services/rate_prompt.h"
#include "services/sdk_services.h"

services::IRatePrompt* RateManager::Prompt() {
    return services::Find<services::IRatePrompt>();
}

bool RateManager::Allowed() const {
    const QVManager* hub = qvManager();
    return hub && hub->qvConfig && hub->qvConfig->RateBoxShow;
}

void RateManager::Start() {
    services::IRatePrompt* prompt = Prompt();
    if (!prompt || !Allowed()) return;
    prompt->SetStoreIds(qvManager()->qvConfig->appleId, DeviceInfo::Current().appId);
}

bool RateManager::IsShow() const {
    const services::IRatePrompt* prompt = Prompt();
    return prompt && prompt->IsShown();
}

void RateManager::OnGameFinished(bool levelComplete) {
    if (levelComplete && Allowed()) Show(false);
}

void RateManager::Show(bool force) {
    if (services::IRatePrompt* prompt = Prompt()) prompt->Show(force);
}
