/*
 * Collects raw pointer, key and text events in a queue, applies them to per-pointer and per-key
 * state, and answers reads from that state. Applying an event marks edges, which Seen later
 * compares with the current frame or fixed step. BeginFrame has to run before the frame's reads,
 * FixedStep after each step's reads, and AfterUpdate once Update is over, because the edge stamps
 * depend on that order. The Input facade finds the current world's system and hides mouse button
 * and touch reads while the UI has the pointer.
 */
#include "engine/input/input_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input_track.h"

namespace engine {

namespace {

// The last system found by Get and the world it belongs to; it is used only while that world is
// still the current one.
InputSystem* cachedInput = nullptr;
World* cachedInputWorld = nullptr;

constexpr const char* KEY_NAMES[] = {"None",   "Return", "Escape", "Space",  "P",         "R",      "S",
                                     "Left",   "Right",  "Up",     "Down",   "Backspace", "Delete", "Home",
                                     "End",    "Alpha0", "Alpha1", "Alpha2", "Alpha3",    "Alpha4", "Alpha5",
                                     "Alpha6", "Alpha7", "Alpha8", "Alpha9"};
static_assert(sizeof(KEY_NAMES) / sizeof(KEY_NAMES[0]) == static_cast<size_t>(KeyCode::Count),
              "every KeyCode needs its track name here, in enum order");

}  // namespace

const char* KeyCodeName(KeyCode key) {
    auto i = static_cast<size_t>(key);
    // Count itself and anything above it also read as "None".
    return i < static_cast<size_t>(KeyCode::Count) ? KEY_NAMES[i] : "None";
}

KeyCode KeyCodeFromName(std::string_view name) {
    // The match is exact and case-sensitive. The search starts at 1 because "None" gives
    // KeyCode::None anyway.
    for (size_t i = 1; i < static_cast<size_t>(KeyCode::Count); ++i) {
        if (name == KEY_NAMES[i]) return static_cast<KeyCode>(i);
    }
    return KeyCode::None;
}

InputSystem::InputSystem() : world(World::Current()) {
    // Forgets any earlier system, so the next Get looks it up afresh.
    cachedInput = nullptr;
    cachedInputWorld = nullptr;
    queue.reserve(64);
}

InputSystem::~InputSystem() {
    if (cachedInput == this) {
        cachedInput = nullptr;
        cachedInputWorld = nullptr;
    }
    // Recorders point back at this system; clearing that pointer keeps them from using it after it
    // is gone.
    for (InputRecorder* r : recorders)
        r->input = nullptr;
}

InputSystem* InputSystem::Get() {
    World* w = World::Current();
    if (!w) return nullptr;
    if (cachedInput && cachedInputWorld == w) return cachedInput;
    InputSystem* s = w->GetSystem<InputSystem>();
    if (s) {
        cachedInput = s;
        cachedInputWorld = w;
    }
    return s;
}

// ---- frame hooks --------------------------------------------------------------

void InputSystem::BeginFrame() {
    // Cleared before events are applied, because Mark stamps edges for the next frame while this
    // is set.
    updateDone = false;
    // Taken before this frame's events move the pointers, so a touch's delta covers all of their
    // movement.
    for (Pointer& p : pointers)
        p.frameStart = p.position;
    // The track goes before ApplyQueued, so events it leaves in the queue are applied in this same
    // frame.
    if (player) player->Feed(*this);
    ApplyQueued();
    // Shows everything gathered so far, including text applied just above, and recycles the old
    // buffer for the next batch.
    typed.swap(incoming);
    incoming.clear();
    typedFrame = Time::FrameCount();
}

void InputSystem::FixedStep(float /*dt*/) {
    // Whatever this step did not read is still used up by it.
    for (Pointer& p : pointers) {
        if (!p.used) continue;
        TakeFixed(p.button.down);
        TakeFixed(p.button.up);
        TakeFixed(p.moved);
        // The next step measures its touch deltas from here.
        p.fixedStart = p.position;
    }
    for (Button& k : keys) {
        TakeFixed(k.down);
        TakeFixed(k.up);
    }
}

void InputSystem::AfterUpdate(float, float) {
    // Edges marked from now on belong to the next frame, since this frame's Update can no longer
    // see them.
    updateDone = true;
}

// ---- sources --------------------------------------------------------------------

void InputSystem::PushPointer(const PointerEvent& e) {
    queue.push_back({Queued::Kind::Pointer, e, {}, {}});
    // Pushed while a frame runs (a backend polling after this system's BeginFrame):
    // it counts for this frame.
    if (world && world->InFrame()) ApplyQueued();
}

void InputSystem::PushKey(const KeyEvent& e) {
    queue.push_back({Queued::Kind::Key, {}, e, {}});
    if (world && world->InFrame()) ApplyQueued();
}

void InputSystem::PushText(std::string_view utf8) {
    if (utf8.empty()) return;
    queue.push_back({Queued::Kind::Text, {}, {}, std::string(utf8)});
    if (world && world->InFrame()) ApplyQueued();
}

void InputSystem::StartTextInput() {
    // The handler is called only when the state changes, so repeated starts are harmless.
    if (textInputActive) return;
    textInputActive = true;
    if (textInputHandler) textInputHandler(true);
}

void InputSystem::StopTextInput() {
    if (!textInputActive) return;
    textInputActive = false;
    if (textInputHandler) textInputHandler(false);
}

TrackPlayer& InputSystem::PlayTrack(InputTrack track, TrackClock clock) {
    // Destroys a track already playing. The returned reference lasts until the next PlayTrack or
    // StopTrack.
    player = std::make_unique<TrackPlayer>(std::move(track), clock);
    player->Start();
    return *player;
}

void InputSystem::StopTrack() {
    player.reset();
}

// The playing track, the recorders and the text input state are left as they are.
void InputSystem::Reset() {
    queue.clear();
    pointers = {};
    keys = {};
    typed.clear();
    incoming.clear();
    typedFrame = -1;
    pointerTaken = false;
}

void InputSystem::ApplyQueued() {
    // Index loop: a recorder callback cannot push, but stay safe if it ever does.
    for (size_t i = 0; i < queue.size(); ++i) {
        // A copy, because a push during the loop could reallocate the queue under a reference.
        const Queued q = queue[i];
        switch (q.kind) {
            case Queued::Kind::Key:
                Apply(q.key);
                break;
            case Queued::Kind::Pointer:
                Apply(q.pointer);
                break;
            case Queued::Kind::Text:
                ApplyText(q.text);
                break;
        }
    }
    queue.clear();
}

// Stamps an edge with the frame that should see it. A press applied in frame 7 before Update has
// finished gets 7; one applied after AfterUpdate, or between frames, gets the current count plus
// one. Marking again overwrites the stamp, so two presses in one frame read as one.
void InputSystem::Mark(Edge& e) {
    bool beforeUpdate = world && world->InFrame() && !updateDone;
    e.frame = beforeUpdate ? Time::FrameCount() : Time::FrameCount() + 1;
    e.pendingFixed = true;
}

bool InputSystem::Seen(Edge& e) {
    if (Time::InFixedStep()) {
        // Taking the edge first stamps it with this step's time, so repeated reads within the step
        // agree. An edge taken at 0.02 no longer matches in the step at 0.04.
        TakeFixed(e);
        return e.fixedTime == Time::FixedTime();
    }
    return e.frame == Time::FrameCount();
}

void InputSystem::TakeFixed(Edge& e) {
    // An edge already taken keeps the time of the step that took it.
    if (!e.pendingFixed) return;
    e.pendingFixed = false;
    e.fixedTime = Time::FixedTime();
}

// Looks for the id among the used slots, then, if allowed to create, takes a free slot or recycles
// one. A slot stays used after its pointer lifts, so the release and the last position can still
// be read.
InputSystem::Pointer* InputSystem::FindPointer(int id, bool create) {
    for (Pointer& p : pointers) {
        if (p.used && p.id == id) return &p;
    }
    if (!create) return nullptr;
    Pointer* slot = nullptr;
    for (Pointer& p : pointers) {
        if (!p.used) {
            slot = &p;
            break;
        }
    }
    if (!slot) {
        // Reuse a lifted finger other than the mouse.
        for (Pointer& p : pointers) {
            // The mouse's slot is spared because mousePosition is still read from it while the
            // button is up.
            if (!p.button.held && p.id != 0) {
                slot = &p;
                break;
            }
        }
    }
    if (!slot) {
        Log::Warning("Input: more than " + std::to_string(MAX_POINTERS) + " pointers held; pointer " +
                     std::to_string(id) + " ignored");
        return nullptr;
    }
    *slot = Pointer{};
    slot->id = id;
    slot->used = true;
    return slot;
}

void InputSystem::Apply(const PointerEvent& e) {
    Pointer* p = FindPointer(e.pointerId, true);
    if (!p) return;
    switch (e.kind) {
        case PointerEvent::Kind::Down:
            // All reference points jump to the press, so a finger lifted at (10, 10) and set down
            // at (200, 50) reports no movement between the two.
            p->position = p->frameStart = p->fixedStart = p->downAt = e.position;
            // A second Down while held updates the positions but makes no new press edge.
            if (!p->button.held) {
                p->button.held = true;
                Mark(p->button.down);
            }
            break;
        case PointerEvent::Kind::Move:
            // A move to the same place leaves no edge, so the touch stays Stationary.
            if (e.position != p->position) Mark(p->moved);
            p->position = e.position;
            break;
        case PointerEvent::Kind::Up:
            // The release can carry a new position, which counts as movement too.
            if (e.position != p->position) Mark(p->moved);
            p->position = e.position;
            if (p->button.held) {
                p->button.held = false;
                Mark(p->button.up);
            }
            break;
    }
    // Recorders get events that changed nothing as well, but not those of a pointer that found no
    // slot.
    for (InputRecorder* r : recorders)
        r->Record(&e, nullptr);
}

void InputSystem::Apply(const KeyEvent& e) {
    Button* k = KeyState(e.key);
    if (!k) return;
    // A held key that repeats sends more Downs; only the first one makes an edge.
    if (e.down && !k->held) {
        k->held = true;
        Mark(k->down);
    } else if (!e.down && k->held) {
        k->held = false;
        Mark(k->up);
    }
    for (InputRecorder* r : recorders)
        r->Record(nullptr, &e);
}

void InputSystem::ApplyText(const std::string& text) {
    // Gathered until the next frame starts, which then shows all of it at once: text
    // typed over several frames' polls is never dropped.
    incoming += text;
}

InputSystem::Button* InputSystem::KeyState(KeyCode key) {
    auto i = static_cast<size_t>(key);
    // KeyCode::None has a slot in the array but never holds state.
    if (i == 0 || i >= keys.size()) return nullptr;
    return &keys[i];
}

// ---- reads --------------------------------------------------------------------------

bool InputSystem::GetMouseButtonDown(int button) {
    // Only button 0 is tracked, as pointer 0; other buttons read false. Reads never create a slot.
    Pointer* p = button == 0 ? FindPointer(0, false) : nullptr;
    return p && Seen(p->button.down);
}

bool InputSystem::GetMouseButton(int button) {
    Pointer* p = button == 0 ? FindPointer(0, false) : nullptr;
    return p && p->button.held;
}

bool InputSystem::GetMouseButtonUp(int button) {
    Pointer* p = button == 0 ? FindPointer(0, false) : nullptr;
    return p && Seen(p->button.up);
}

Vector3 InputSystem::mousePosition() {
    Pointer* p = FindPointer(0, false);
    // Keeps the last position after a release; zero until pointer 0 has sent an event.
    return p ? Vector3(p->position, 0) : Vector3(0);
}

Vector3 InputSystem::mouseDownPosition() {
    Pointer* p = FindPointer(0, false);
    return p ? Vector3(p->downAt, 0) : Vector3(0);
}

bool InputSystem::PointerInView(Pointer& p) {
    // A lifted finger stays in view for the frame or step that sees its release, so its Ended
    // phase can be read.
    return p.used && (p.button.held || Seen(p.button.up));
}

int InputSystem::touchCount() {
    int n = 0;
    for (Pointer& p : pointers) {
        if (PointerInView(p)) ++n;
    }
    return n;
}

Touch InputSystem::GetTouch(int index) {
    // Touches in finger-id order.
    std::array<Pointer*, MAX_POINTERS> list{};
    int n = 0;
    for (Pointer& p : pointers) {
        if (PointerInView(p)) list[n++] = &p;
    }
    // Slots fill in order of arrival and are recycled, so their order says nothing about finger
    // ids.
    std::sort(list.begin(), list.begin() + n,
              [](const Pointer* a, const Pointer* b) { return a->id < b->id; });
    Touch t;
    if (index < 0 || index >= n) {
        Log::Warning("Input: touch index " + std::to_string(index) + " out of bounds");
        return t;
    }
    Pointer& p = *list[index];
    t.fingerId = p.id;
    t.position = p.position;
    t.deltaPosition = p.position - (Time::InFixedStep() ? p.fixedStart : p.frameStart);
    // All three edges are read whatever the phase turns out to be, so inside a fixed step each of
    // them is taken.
    bool down = Seen(p.button.down), up = Seen(p.button.up), moved = Seen(p.moved);
    // A tap pressed and released within one frame reads as Ended, not Began. A finger lifted and
    // pressed again within the frame is held, so it reads as Began.
    if (up && !p.button.held) {
        t.phase = TouchPhase::Ended;
    } else if (down) {
        t.phase = TouchPhase::Began;
    } else if (moved) {
        t.phase = TouchPhase::Moved;
    } else {
        t.phase = TouchPhase::Stationary;
    }
    return t;
}

bool InputSystem::GetKeyDown(KeyCode key) {
    Button* k = KeyState(key);
    return k && Seen(k->down);
}

bool InputSystem::GetKey(KeyCode key) {
    Button* k = KeyState(key);
    return k && k->held;
}

bool InputSystem::GetKeyUp(KeyCode key) {
    Button* k = KeyState(key);
    return k && Seen(k->up);
}

const std::string& InputSystem::inputString() {
    static const std::string none;
    // Text shows only in the frame BeginFrame stamped. The static empty string keeps the returned
    // reference valid.
    return typedFrame == Time::FrameCount() ? typed : none;
}

// Looks at held state, not edges, and pays no attention to the UI having the pointer.
bool InputSystem::anyKey() {
    for (const Button& k : keys) {
        if (k.held) return true;
    }
    for (const Pointer& p : pointers) {
        if (p.used && p.button.held) return true;
    }
    return false;
}

// Taking is immediate, giving back is delayed. If a press in frame 5 closes a panel and the button
// lifts in frame 8, calls with false keep the pointer taken through frame 8, whose release edge is
// still visible, and free it in frame 9.
void InputSystem::SetPointerTakenByUI(bool taken) {
    if (taken) {
        pointerTaken = true;
    } else if (pointerTaken && !GetMouseButton(0) && !GetMouseButtonUp(0)) {
        pointerTaken = false;
    }
}

// ---- facade -------------------------------------------------------------------------

// The edges are read even while a screen has the pointer, so they are used up as usual.
bool Input::GetMouseButtonDown(int button) {
    InputSystem* s = InputSystem::Get();
    return s && s->GetMouseButtonDown(button) && !s->PointerTakenByUI();
}
bool Input::GetMouseButton(int button) {
    InputSystem* s = InputSystem::Get();
    return s && s->GetMouseButton(button) && !s->PointerTakenByUI();
}
bool Input::GetMouseButtonUp(int button) {
    InputSystem* s = InputSystem::Get();
    return s && s->GetMouseButtonUp(button) && !s->PointerTakenByUI();
}
// The position is passed on even while the UI has the pointer.
Vector3 Input::mousePosition() {
    InputSystem* s = InputSystem::Get();
    return s ? s->mousePosition() : Vector3(0);
}
int Input::touchCount() {
    InputSystem* s = InputSystem::Get();
    // Here the UI check comes first and the edges go unread; FixedStep still uses them up.
    return s && !s->PointerTakenByUI() ? s->touchCount() : 0;
}
Touch Input::GetTouch(int index) {
    InputSystem* s = InputSystem::Get();
    return s && !s->PointerTakenByUI() ? s->GetTouch(index) : Touch{};
}
// Keys are not held back while the UI has the pointer.
bool Input::GetKeyDown(KeyCode key) {
    InputSystem* s = InputSystem::Get();
    return s && s->GetKeyDown(key);
}
bool Input::GetKey(KeyCode key) {
    InputSystem* s = InputSystem::Get();
    return s && s->GetKey(key);
}
bool Input::GetKeyUp(KeyCode key) {
    InputSystem* s = InputSystem::Get();
    return s && s->GetKeyUp(key);
}
bool Input::anyKey() {
    InputSystem* s = InputSystem::Get();
    return s && s->anyKey();
}
const std::string& Input::inputString() {
    static const std::string none;
    InputSystem* s = InputSystem::Get();
    return s ? s->inputString() : none;
}

}  // namespace engine
