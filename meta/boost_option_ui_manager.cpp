#include "meta/boost_option_ui_manager.h"

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "publisher/i18n_element.h"

void BoostOptionUIManager::Init(const BoostOption& shown, int diamondCost) {
    option = shown;
    if (mainImage) mainImage->SetSprite(option.sprite);
    if (adButtonImage) adButtonImage->SetColor(option.color);
    if (diamondButtonImage) diamondButtonImage->SetColor(option.color);
    if (diamondButtonText) diamondButtonText->SetText(std::to_string(diamondCost));
    if (title) {
        // The boost's name is also its stored identity: only what is shown is translated.
        I18nElement::SetText(*title, option.boostName);
        title->SetColor(option.color);
    }
}
