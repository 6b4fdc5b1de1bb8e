#include "meta/vibrations_change_ui.h"

#include "engine/haptics/haptics.h"
#include "engine/ui/image.h"
#include "publisher/vibration_manager.h"

void VibrationsChangeUI::Start() {
    // Any stored value above 0 counts as on.
    isOn = VibrationManager::IsUsingVibrations();
    Apply();
    // The settings panel's switch changes the same choice: the button follows it.
    VibrationManager::onUsingVibrationsChanged.Add(
        [this](bool on) {
            isOn = on;
            Apply();
        },
        this);
}

void VibrationsChangeUI::Toggle() {
    VibrationManager::SetUsingVibrations(!isOn);
}

void VibrationsChangeUI::Apply() {
    engine::Haptics::SetHapticsActive(isOn);
    if (image) image->SetSprite(isOn ? onSprite : offSprite);
}
