/*
 * Turns each requested effect into a two-motor pulse, hands it to a backend and keeps the counts.
 * The static calls look up the current world's service and forward to its member functions, so
 * game code needs no pointer of its own. The constructor leaves a backend in place on both of its
 * paths, which is why later calls use it without a null check. The switch is tested before the
 * backend is reached, so a dropped effect never touches a device.
 */
#include "engine/haptics/haptics.h"

#include <string>

#include "engine/core/log.h"
#include "engine/haptics/sdl_rumble_backend.h"

namespace engine {

namespace {

// Counts only: headless runs and machines without a controller.
class RecordingHapticsBackend : public HapticsBackend {
public:
    const char* Name() const override { return "recording"; }
    // False means nothing was felt, so the felt count stays at 0 with this backend.
    bool Play(const HapticPulse&) override { return false; }
};

}  // namespace

const char* HapticTypeName(HapticTypes type) {
    switch (type) {
        case HapticTypes::Selection:
            return "Selection";
        case HapticTypes::Success:
            return "Success";
        case HapticTypes::Warning:
            return "Warning";
        case HapticTypes::Failure:
            return "Failure";
        case HapticTypes::LightImpact:
            return "LightImpact";
        case HapticTypes::MediumImpact:
            return "MediumImpact";
        case HapticTypes::HeavyImpact:
            return "HeavyImpact";
        case HapticTypes::RigidImpact:
            return "RigidImpact";
        case HapticTypes::SoftImpact:
            return "SoftImpact";
    }
    // Reached only by a value outside the enumerators; leaving out a default case lets compilers
    // warn about an unhandled one.
    return "?";
}

HapticPulse PulseOf(HapticTypes type) {
    // A tick is short and light; impacts grow heavier; notifications last longer.
    switch (type) {
        case HapticTypes::Selection:
            return {0.0f, 0.35f, 20};
        case HapticTypes::Success:
            return {0.3f, 0.6f, 90};
        case HapticTypes::Warning:
            return {0.55f, 0.35f, 120};
        case HapticTypes::Failure:
            return {0.85f, 0.5f, 160};
        case HapticTypes::LightImpact:
            return {0.15f, 0.45f, 30};
        case HapticTypes::MediumImpact:
            return {0.45f, 0.6f, 45};
        case HapticTypes::HeavyImpact:
            return {0.9f, 0.8f, 60};
        case HapticTypes::RigidImpact:
            return {0.25f, 1.0f, 25};
        case HapticTypes::SoftImpact:
            return {0.6f, 0.15f, 55};
    }
    // A value outside the enumerators gives a pulse of zero strength and zero length.
    return {};
}

Haptics::Haptics(HapticsBackendKind kind) {
    if (kind == HapticsBackendKind::Device) {
        std::string error;
        if (auto device = SdlRumbleBackend::Open(&error)) {
            backend = std::move(device);
            return;
        }
        Log::Warning("Haptics: game controllers could not be started (" + error +
                     "); haptic effects are counted only");
    }
    backend = std::make_unique<RecordingHapticsBackend>();
}

Haptics::~Haptics() = default;

void Haptics::SetHapticsActive(bool value) {
    if (Haptics* h = Current()) h->SetActive(value);
}

bool Haptics::HapticsActive() {
    Haptics* h = Current();
    return h && h->IsActive();
}

void Haptics::Play(HapticTypes type) {
    if (Haptics* h = Current()) h->PlayEffect(type);
}

void Haptics::PlayEffect(HapticTypes type) {
    if (!active) {
        ++dropped;
        return;
    }
    // The enum value is the array index, so the enumerators must run from 0 without gaps and
    // HAPTIC_TYPE_COUNT must match them: SoftImpact is 8, the last of 9 slots.
    ++played[static_cast<size_t>(type)];
    if (backend->Play(PulseOf(type))) ++felt;
}

int Haptics::TotalPlayed() const {
    int total = 0;
    for (int n : played)
        total += n;
    return total;
}

// Clears the counts only; the switch and the backend keep their state.
void Haptics::ResetCounts() {
    played.fill(0);
    dropped = 0;
    felt = 0;
}

}  // namespace engine
