#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/world.h"

namespace engine {

// The haptic effects a game asks for, by their everyday names.
enum class HapticTypes : uint8_t {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};
inline constexpr int HAPTIC_TYPE_COUNT = 9;
const char* HapticTypeName(HapticTypes type);

// One effect as a rumbling device plays it: the strengths of its slow (heavy)
// and fast (light) motors, 0..1, and how long.
struct HapticPulse {
    float lowFrequency = 0;
    float highFrequency = 0;
    int milliseconds = 0;
};
HapticPulse PulseOf(HapticTypes type);

// Where the effects go. Play returns whether a device felt it.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual const char* Name() const = 0;
    virtual bool Play(const HapticPulse& pulse) = 0;
};

enum class HapticsBackendKind { Recording, Device };

// The haptics service: one global switch that gates every effect, and the
// effects played through it. Every effect asked for is counted, played or
// dropped by the switch, so a headless run (or a test) can tell what the
// player would have felt. The device backend rumbles a connected game
// controller that can (a desktop has no other haptics); without one, or
// headless, effects are only counted. Asking for the device falls back to
// recording, with one log line, when the controller subsystem does not start.
class Haptics : public EngineSystem {
public:
    explicit Haptics(HapticsBackendKind kind = HapticsBackendKind::Recording);
    ~Haptics() override;

    // The running world's service, or null.
    static Haptics* Current() { return World::Current() ? World::Current()->GetSystem<Haptics>() : nullptr; }

    // The global switch (on at start). Without a service these do nothing and
    // HapticsActive reads false.
    static void SetHapticsActive(bool active);
    static bool HapticsActive();
    // Plays one effect when the switch is on; nothing without a service.
    static void Play(HapticTypes type);

    void SetActive(bool value) { active = value; }
    bool IsActive() const { return active; }
    void PlayEffect(HapticTypes type);

    // What was asked for since the start (or the last ResetCounts).
    int PlayedCount(HapticTypes type) const { return played[static_cast<size_t>(type)]; }
    int TotalPlayed() const;
    int DroppedCount() const { return dropped; }
    int FeltCount() const { return felt; }
    void ResetCounts();

    const char* BackendName() const { return backend->Name(); }

private:
    std::unique_ptr<HapticsBackend> backend;
    bool active = true;
    std::array<int, HAPTIC_TYPE_COUNT> played{};
    int dropped = 0;
    int felt = 0;
};

}  // namespace engine
