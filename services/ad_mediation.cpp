/*
 * Gives each ad format its fixed lowercase name; a value outside the enum comes back as "unknown".
 */
#include "services/ad_mediation.h"

namespace services {

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
    }
    return "unknown";
}

}  // namespace services
