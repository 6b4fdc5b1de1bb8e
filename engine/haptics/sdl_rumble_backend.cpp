/*
 * Plays pulses through SDL's game controller API, holding at most one open controller. Open starts
 * the subsystem and makes a first search, and Play searches again whenever the held controller is
 * missing or detached.
 */
#include "engine/haptics/sdl_rumble_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {

// Scales a strength to SDL's 16-bit motor range: 0.35 gives 22937 and 1 gives 65535. Clamping
// comes first because a larger value would wrap in the cast.
Uint16 Motor(float strength) {
    return static_cast<Uint16>(std::lround(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF));
}

}  // namespace

std::unique_ptr<SdlRumbleBackend> SdlRumbleBackend::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<SdlRumbleBackend> backend(new SdlRumbleBackend());
    if (backend->FindController()) {
        Log::Info(std::string("Haptics: rumble on ") + SDL_GameControllerName(backend->controller));
    }
    return backend;
}

// The controller is closed while its subsystem is still running; the quit then balances the init
// in Open.
SdlRumbleBackend::~SdlRumbleBackend() {
    CloseController();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlRumbleBackend::CloseController() {
    if (controller) SDL_GameControllerClose(controller);
    controller = nullptr;
}

bool SdlRumbleBackend::FindController() {
    // Dropping the old handle first avoids leaking an unplugged controller and leaves null if the
    // search fails.
    CloseController();
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (!c) continue;
        if (SDL_GameControllerHasRumble(c)) {
            controller = c;
            // Allows the "none connected" line to be logged once more if this controller is lost
            // later.
            reportedNone = false;
            return true;
        }
        SDL_GameControllerClose(c);
    }
    if (!reportedNone) {
        reportedNone = true;
        Log::Info(
            "Haptics: no game controller that can rumble is connected; haptic effects are counted only");
    }
    return false;
}

bool SdlRumbleBackend::Play(const HapticPulse& pulse) {
    if ((!controller || !SDL_GameControllerGetAttached(controller)) && !FindController()) return false;
    // SDL returns 0 on success. A negative length is raised to 0, since the unsigned cast would
    // make it enormous.
    return SDL_GameControllerRumble(controller, Motor(pulse.lowFrequency), Motor(pulse.highFrequency),
                                    static_cast<Uint32>(std::max(0, pulse.milliseconds))) == 0;
}

}  // namespace engine
