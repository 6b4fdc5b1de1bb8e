#include "meta/diamond_saver.h"

#include <string>

#include "engine/storage/player_prefs.h"
#include "engine/ui/text.h"
#include "frame/strings.h"

void DiamondSaver::Init() {
    startingDiamonds = engine::PlayerPrefs::GetInt(Strings::DIAMONDS);
    newDiamonds = 0;
    UpdateDiamondCountText();
}

void DiamondSaver::AddDiamonds(int amount) {
    newDiamonds += amount;
    UpdateDiamondCountText();
}

void DiamondSaver::SaveDiamonds() { engine::PlayerPrefs::SetInt(Strings::DIAMONDS, startingDiamonds + newDiamonds); }

void DiamondSaver::ReduceDiamonds(int amount) {
    engine::PlayerPrefs::SetInt(Strings::DIAMONDS, engine::PlayerPrefs::GetInt(Strings::DIAMONDS) - amount);
    startingDiamonds = engine::PlayerPrefs::GetInt(Strings::DIAMONDS);
    newDiamonds = 0;
    UpdateDiamondCountText();
}

int DiamondSaver::GetDiamondAmount() const { return engine::PlayerPrefs::GetInt(Strings::DIAMONDS); }

void DiamondSaver::UpdateDiamondCountText() {
    if (diamondCountTex) diamondCountTex->SetText(std::to_string(startingDiamonds + newDiamonds));
}
