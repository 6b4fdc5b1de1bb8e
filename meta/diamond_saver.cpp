#include "meta/diamond_saver.h"

#include <string>

#include "engine/core/math.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/text.h"
#include "frame/stored_values.h"
#include "frame/strings.h"

namespace {

// Every sum of diamonds stays within what a wallet can hold, whatever the store held.
int Wallet(int a, int b = 0) {
    return engine::Mathf::AddClamped(a, b, 0, StoredValues::MAX_DIAMONDS);
}

}  // namespace

void DiamondSaver::Init() {
    startingDiamonds = Wallet(engine::PlayerPrefs::GetInt(Strings::DIAMONDS));
    newDiamonds = 0;
    UpdateDiamondCountText();
}

void DiamondSaver::AddDiamonds(int amount) {
    newDiamonds = engine::Mathf::AddClamped(newDiamonds, amount, -StoredValues::MAX_DIAMONDS,
                                            StoredValues::MAX_DIAMONDS);
    UpdateDiamondCountText();
}

void DiamondSaver::SaveDiamonds() {
    engine::PlayerPrefs::SetInt(Strings::DIAMONDS, Wallet(startingDiamonds, newDiamonds));
}

void DiamondSaver::ReduceDiamonds(int amount) {
    engine::PlayerPrefs::SetInt(Strings::DIAMONDS,
                                Wallet(engine::PlayerPrefs::GetInt(Strings::DIAMONDS), -Wallet(amount)));
    startingDiamonds = engine::PlayerPrefs::GetInt(Strings::DIAMONDS);
    newDiamonds = 0;
    UpdateDiamondCountText();
}

int DiamondSaver::GetDiamondAmount() const {
    return Wallet(engine::PlayerPrefs::GetInt(Strings::DIAMONDS));
}

void DiamondSaver::UpdateDiamondCountText() {
    if (diamondCountTex) diamondCountTex->SetText(std::to_string(Wallet(startingDiamonds, newDiamonds)));
}
