/*
 * Keeps the diamond balance in two parts: startingDiamonds, read from the store, and newDiamonds,
 * earned since. Init must run first to load the stored part. AddDiamonds changes only memory and
 * the counter, and SaveDiamonds writes the sum to the store. Spending works on the stored amount
 * alone.
 */
#include "meta/diamond_saver.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/tweens.h"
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
    UpdateDiamondCountText(true);
}

void DiamondSaver::AddDiamonds(int amount) {
    newDiamonds = engine::Mathf::AddClamped(newDiamonds, amount, -StoredValues::MAX_DIAMONDS,
                                            StoredValues::MAX_DIAMONDS);
    UpdateDiamondCountText();
}

void DiamondSaver::SaveDiamonds() {
    // The parts are not merged here, so saving twice is harmless: 100 stored at the start plus 20
    // earned writes 120 both times.
    engine::PlayerPrefs::SetInt(Strings::DIAMONDS, Wallet(startingDiamonds, newDiamonds));
}

bool DiamondSaver::ReduceDiamonds(int amount) {
    // Unsaved earnings do not count: with 30 stored and 40 newly earned, a price of 50 is refused
    // until SaveDiamonds has run.
    const int stored = GetDiamondAmount();
    // A negative price would pass the balance test and add diamonds, so it is refused by its own
    // test.
    if (amount < 0 || stored < amount) {
        engine::Log::Warning("DiamondSaver: a price of " + std::to_string(amount) + " cannot be paid from " +
                             std::to_string(stored) + " diamonds; nothing is taken");
        return false;
    }
    engine::PlayerPrefs::SetInt(Strings::DIAMONDS, stored - amount);
    startingDiamonds = engine::PlayerPrefs::GetInt(Strings::DIAMONDS);
    newDiamonds = 0;
    UpdateDiamondCountText(true);
    return true;
}

int DiamondSaver::GetDiamondAmount() const {
    return Wallet(engine::PlayerPrefs::GetInt(Strings::DIAMONDS));
}

void DiamondSaver::OnDestroy() {
    // The tween's functions hold a plain pointer to this object and must not run once it is gone.
    countTween.Kill();
}

void DiamondSaver::Show(int value) {
    shown = value;
    if (diamondCountTex) diamondCountTex->SetText(std::to_string(value));
}

void DiamondSaver::UpdateDiamondCountText(bool atOnce) {
    const int target = Wallet(startingDiamonds, newDiamonds);
    // Stopping the old roll leaves shown at the last number displayed, which is where the next
    // roll begins.
    countTween.Kill();
    if (atOnce || countUpTime <= 0 || target <= shown) {
        Show(target);
        return;
    }
    // Rolls up from what is shown now, so earnings in quick succession add to one roll.
    countTween = engine::Tweens::To<float>([this] { return static_cast<float>(shown); },
                                           [this](float v) { Show(static_cast<int>(std::floor(v))); },
                                           static_cast<float>(target), countUpTime)
                     ->SetUpdate(true)
                     ->SetTarget(this);
}
