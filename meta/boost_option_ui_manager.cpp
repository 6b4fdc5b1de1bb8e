#include "meta/boost_option_ui_manager.h"

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"

void BoostOptionUIManager::Init(const BoostOption& shown, int diamondCost) {
    option = shown;
    if (mainImage) mainImage->SetSprite(option.sprite);
    if (adButtonImage) adButtonImage->SetColor(option.color);
    if (diamondButtonImage) diamondButtonImage->SetColor(option.color);
    if (diamondButtonText) diamondButtonText->SetText(std::to_string(diamondCost));
    if (title) {
        title->SetText(option.boostName);
        title->SetColor(option.color);
    }
}
