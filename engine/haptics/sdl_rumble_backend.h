#pragma once

#include <memory>
#include <string>

#include "engine/haptics/haptics.h"

struct _SDL_GameController;

namespace engine {

// Haptic effects as rumble on the first connected game controller that can
// rumble. Controllers may come and go: one is looked for again when an effect
// finds none (or finds it unplugged).
class SdlRumbleBackend : public HapticsBackend {
public:
    // Null (and `error` set) when SDL's controller subsystem does not start.
    static std::unique_ptr<SdlRumbleBackend> Open(std::string* error);
    ~SdlRumbleBackend() override;

    const char* Name() const override { return "sdl_rumble"; }
    bool Play(const HapticPulse& pulse) override;

private:
    SdlRumbleBackend() = default;
    bool FindController();
    void CloseController();

    _SDL_GameController* controller = nullptr;
    bool reportedNone = false;
};

}  // namespace engine
