/*
 * Passes web addresses to the system browser through SDL and logs a warning when that does not
 * happen.
 */
#include "engine/device/url_opener.h"

#include <SDL2/SDL.h>

#include "engine/core/log.h"
#include "engine/net/url.h"

namespace engine {

bool OpenUrlInBrowser(const std::string& url) {
    // Searching from position 0 makes this a case-sensitive prefix test.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::Warning("Only a web address is opened in the browser");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("The browser could not be opened for " + net::WithoutQuery(url) + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
