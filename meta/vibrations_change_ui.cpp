#include "meta/vibrations_change_ui.h"

#include "engine/haptics/haptics.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/image.h"
#include "frame/strings.h"

void VibrationsChangeUI::Start() {
    // Any stored value above 0 counts as on.
    isOn = engine::PlayerPrefs::GetInt(Strings::USEVIBRATIONSBOOLEAN) > 0;
    Apply();
}

void VibrationsChangeUI::Toggle() {
    isOn = !isOn;
    engine::PlayerPrefs::SetInt(Strings::USEVIBRATIONSBOOLEAN, isOn ? 1 : 0);
    Apply();
}

void VibrationsChangeUI::Apply() {
    engine::Haptics::SetHapticsActive(isOn);
    if (image) image->SetSprite(isOn ? onSprite : offSprite);
}
