#pragma once

#include <functional>

// The step of a shop or boost button that spends diamonds or leaves the shop:
// with the SDK hub present and the more-interstitials switch on, `then` runs
// after an interstitial (or at once when none may show); otherwise at once.
void AfterInterstitialStep(std::function<void()> then);
