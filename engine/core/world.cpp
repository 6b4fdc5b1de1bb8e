/*
 * Runs the frame loop and owns the lives of game objects, components and scenes. StepFrame
 * advances the shared Time state, then runs fixed steps, Start, Update, invokes, LateUpdate and
 * rendering, and leaves destruction and scene changes to the end, when no callback loop is
 * running. Components enter through RegisterComponent, wake at once or when the outermost build
 * scope closes, and are called from per-callback lists sorted by creation order. Destroying first
 * marks, then calls back, and frees last, so raw pointers in the lists must be removed before the
 * memory goes.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <iterator>

#include "engine/core/log.h"

namespace engine {

// The innermost living world. Each world remembers the one it replaced, so worlds have to be
// destroyed in the reverse order of their creation.
World* World::current = nullptr;

// Time::state is shared by all worlds, so a new world resets it and points it at its own virtual
// clock.
World::World() {
    previous = current;
    current = this;
    Time::state = Time::State{};
    Time::state.clock = &virtualClock;
    Time::state.startReal = virtualClock.Now();

    // The persistent scene goes in first and therefore has index 0 in SceneAt.
    scenes.push_back(
        std::make_unique<Scene>("DontDestroyOnLoad", Scene::PERSISTENT_BUILD_INDEX, nextSceneHandle++));
    persistentScene = scenes.back().get();
    persistentScene->loaded = true;
    // There is always an active scene, as in a running game before its first load.
    scenes.push_back(std::make_unique<Scene>("Untitled", -1, nextSceneHandle++));
    activeScene = scenes.back().get();
    activeScene->loaded = true;
    // Room for the destroys of a busy frame (a fight's fallen), so the first ones of a run do not allocate.
    destroyQueue.reserve(64);
    // This list trades storage with destroyQueue in ProcessDestroys, so both need the same room.
    destroyBatch.reserve(64);
    destroySubtree.reserve(64);
}

World::~World() {
    // Every object gets its OnDisable and OnDestroy, then everything is freed;
    // systems go last so components may still unregister from them.
    for (const auto& go : objects) {
        for (size_t i = 0; i < go->components.size(); ++i)
            DeactivateComponent(*go->components[i]);
    }
    // A second pass, so that every OnDisable has run before the first OnDestroy. Components that
    // never awoke get no OnDestroy.
    for (const auto& go : objects) {
        for (size_t i = 0; i < go->components.size(); ++i) {
            Component& c = *go->components[i];
            if (c.awoken) c.InternalDestroy();
        }
    }
    // Coroutines, invokes and list entries refer to behaviours, so they are dropped before the
    // objects that own those behaviours are freed.
    coroutines.Clear();
    invokes.clear();
    for (CallbackList& list : callbackLists)
        list = CallbackList{};
    behaviours.clear();
    pendingStarts.clear();
    objects.clear();
    scenes.clear();
    systems.clear();
    current = previous;
    Time::state = Time::State{};
}

// Null goes back to the virtual clock. The start is moved so that elapsed real time carries on
// without a jump: with unscaledTime at 12 and a new clock reading 100, startReal becomes 88, and
// 100 - 88 is 12 again.
void World::SetClock(const Clock* c) {
    clock = c;
    Time::state.clock = c ? c : &virtualClock;
    Time::state.startReal = Time::state.clock->Now() - Time::state.unscaledTime;
}

// ---- frame --------------------------------------------------------------

void World::StepFrame(double realDeltaSeconds) {
    if (realDeltaSeconds < 0) realDeltaSeconds = 0;
    inFrame = true;
    // With an outside clock set, that clock moves by itself and only the virtual one has to be
    // pushed forward.
    if (!clock) virtualClock.Advance(realDeltaSeconds);
    Time::State& t = Time::state;
    ++t.frameCount;
    t.unscaledDeltaTime = static_cast<float>(realDeltaSeconds);
    t.unscaledTime += realDeltaSeconds;
    // The cap applies before the scale, and only to scaled time. With a real delta of 0.5, a
    // maximum of 0.1 and a time scale of 0.5, deltaTime is 0.05 while unscaledDeltaTime stays 0.5.
    double clamped = std::min<double>(realDeltaSeconds, t.maximumDeltaTime);
    t.deltaTime = static_cast<float>(clamped * t.timeScale);
    t.time += t.deltaTime;

    for (auto& s : systems)
        s->BeginFrame();

    // Scaled time is saved up and spent in whole fixed steps. With a step of 0.02, a frame of 0.05
    // runs two steps and leaves 0.01 for the next frame. A time scale of 0 adds nothing, so
    // physics stands still.
    fixedAccumulator += t.deltaTime;
    fixedStepsLastFrame = 0;
    const double fixedDt = t.fixedDeltaTime;
    // A little tolerance so that 0.02 s frames give one step each despite rounding.
    while (fixedAccumulator + 1e-7 >= fixedDt && fixedStepsLastFrame < maxFixedStepsPerFrame) {
        fixedAccumulator -= fixedDt;
        ++fixedStepsLastFrame;
        RunFixedStep(t.fixedDeltaTime);
    }
    if (fixedAccumulator + 1e-7 >= fixedDt) fixedAccumulator = 0;  // capped: drop what could not be caught up
    // The tolerance above can allow a step slightly too early and leave a tiny negative rest.
    if (fixedAccumulator < 0) fixedAccumulator = 0;

    // Start has to come before the first Update: RunCallbackList passes over behaviours that have
    // not started.
    FlushStarts();
    RunCallbackList(Behaviour::UPDATE, [](Behaviour& b) { b.Update(); });
    coroutines.Run(CoroutineScheduler::Phase::Frame);
    RunInvokes();
    for (auto& s : systems)
        s->AfterUpdate(t.deltaTime, t.unscaledDeltaTime);
    RunCallbackList(Behaviour::LATE_UPDATE, [](Behaviour& b) { b.LateUpdate(); });
    for (auto& s : systems)
        s->Render();
    coroutines.Run(CoroutineScheduler::Phase::EndOfFrame);

    // The stored pointer may be stale by now, so the slot and generation are checked before it is
    // used. Objects that are due join the destroy queue just ahead of ProcessDestroys and go in
    // this same frame.
    for (auto it = delayedDestroys.begin(); it != delayedDestroys.end();) {
        if (Time::Now() >= it->due) {
            if (Object::IsAlive(it->slot, it->generation)) Destroy(it->object);
            it = delayedDestroys.erase(it);
        } else {
            ++it;
        }
    }
    ProcessDestroys();
    // Runs while inFrame is still set, so a LoadScene called from a callback in here is queued and
    // does not start a load inside another.
    ProcessSceneLoads(false);
    for (auto& s : systems)
        s->EndFrame();
    inFrame = false;
}

void World::RunFixedStep(float dt) {
    Time::State& t = Time::state;
    t.inFixedStep = true;
    t.fixedTime += dt;
    // Fixed steps come before the frame's own flush, so behaviours enabled since the last flush
    // are started here before their first FixedUpdate.
    FlushStarts();
    RunCallbackList(Behaviour::FIXED_UPDATE, [](Behaviour& b) { b.FixedUpdate(); });
    for (auto& s : systems)
        s->FixedStep(dt);
    coroutines.Run(CoroutineScheduler::Phase::FixedUpdate);
    t.inFixedStep = false;
}

// ---- callback lists ----------------------------------------------------------

void World::ListCallbacks(Behaviour& b) {
    // Callback k owns bit 1 << k, so k = 2 is tested with 4. A behaviour is skipped where it lacks
    // the callback or is listed already, which makes a repeated call harmless.
    for (int k = 0; k < Behaviour::CALLBACKS; ++k) {
        const uint8_t bit = static_cast<uint8_t>(1u << k);
        if ((b.lacksCallbacks & bit) || (b.listedCallbacks & bit)) continue;
        b.listedCallbacks |= bit;
        CallbackList& list = callbackLists[k];
        const CallbackEntry entry{b.creationOrder, &b};
        // Outside the loop the entry is just appended, unsorted. Its index is kept in addedAt so
        // that UnlistCallback can find it without a search.
        if (!list.iterating) {
            b.addedAt[k] = static_cast<uint32_t>(list.added.size());
            list.added.push_back(entry);
            continue;
        }
        // Joining while its loop runs: in its place now, so that the loop reaches it
        // if it comes after the behaviour being called, as in creation order.
        auto at = std::upper_bound(list.entries.begin(), list.entries.end(), entry.order,
                                   [](uint64_t order, const CallbackEntry& e) { return order < e.order; });
        list.entries.insert(at, entry);
        // Tells the running loop that positions have shifted and that it must find its place
        // again.
        ++list.version;
    }
}

void World::UnlistCallbacks(Behaviour& b) {
    for (int k = 0; k < Behaviour::CALLBACKS; ++k)
        UnlistCallback(b, k);
}

void World::UnlistCallback(Behaviour& b, int k) {
    const uint8_t bit = static_cast<uint8_t>(1u << k);
    if (!(b.listedCallbacks & bit)) return;
    b.listedCallbacks &= static_cast<uint8_t>(~bit);
    CallbackList& list = callbackLists[k];
    // Holes keep their order value, so the list stays sorted and the binary search still works
    // with holes in it.
    auto at = std::lower_bound(list.entries.begin(), list.entries.end(), b.creationOrder,
                               [](const CallbackEntry& e, uint64_t order) { return e.order < order; });
    // The pointer is compared as well as the order. A behaviour switched off and on again between
    // loops has a hole in entries and a live entry in added; the hole does not match, and the
    // search goes on to added.
    if (at != list.entries.end() && at->order == b.creationOrder && at->behaviour == &b) {
        at->behaviour = nullptr;  // a hole, so that a running loop's place stays valid
        list.holes = true;
        return;
    }
    // Still waiting to be merged: a hole too. A pool switched on and off within a
    // frame leaves thousands of them, and erasing each would move all the others.
    const uint32_t i = b.addedAt[k];
    // addedAt may be left over from before a merge, so both the range and the pointer are checked
    // before the entry is cleared.
    if (i < list.added.size() && list.added[i].behaviour == &b) {
        list.added[i].behaviour = nullptr;
        list.addedHoles = true;
    }
}

// Called before a loop starts: removes holes, then merges the waiting entries by creation order.
// Erasing holes from added shifts the indices kept in addedAt, but the list is empty when this
// returns, so no live entry is left with a wrong index.
void World::PrepareCallbackList(CallbackList& list) {
    if (list.holes) {
        std::erase_if(list.entries, [](const CallbackEntry& e) { return !e.behaviour; });
        list.holes = false;
        ++list.version;
    }
    if (list.addedHoles) {
        std::erase_if(list.added, [](const CallbackEntry& e) { return !e.behaviour; });
        list.addedHoles = false;
    }
    if (list.added.empty()) return;
    // A list holds at most every behaviour there is: room for that, taken after objects are
    // made (a level's build), not as behaviours are switched on one by one while it plays.
    if (list.entries.capacity() < behaviours.size()) list.entries.reserve(behaviours.capacity());
    auto byOrder = [](const CallbackEntry& a, const CallbackEntry& b) { return a.order < b.order; };
    // Behaviours are added in the order they were enabled, which need not be the order they were
    // created in.
    std::sort(list.added.begin(), list.added.end(), byOrder);
    // The cheap case is when all newcomers are younger than everything listed: after 38 and 40,
    // the entries 41 and 43 are simply appended.
    if (list.entries.empty() || list.entries.back().order < list.added.front().order) {
        list.entries.insert(list.entries.end(), list.added.begin(), list.added.end());
    } else {
        list.scratch.clear();
        // Scratch becomes the entry list after the swap, so it gets at least the same capacity;
        // otherwise the room reserved above would be lost.
        list.scratch.reserve(std::max(list.entries.size() + list.added.size(), list.entries.capacity()));
        // Both inputs are sorted, so one pass is enough: 1, 5, 9 merged with 3, 7 gives 1, 3, 5,
        // 7, 9.
        std::merge(list.entries.begin(), list.entries.end(), list.added.begin(), list.added.end(),
                   std::back_inserter(list.scratch), byOrder);
        list.entries.swap(list.scratch);
    }
    list.added.clear();
    ++list.version;
}

// Calls one callback on each ready behaviour in creation order. The callbacks may list and unlist
// behaviours meanwhile: unlisting leaves a hole without moving anything, and listing inserts and
// raises the version.
template <typename Call>
void World::RunCallbackList(int callback, Call&& call) {
    CallbackList& list = callbackLists[callback];
    PrepareCallbackList(list);
    // Behaviours made during the loop wait for the next one (they have not started).
    const uint64_t limit = nextCreationOrder;
    list.iterating = true;
    uint64_t version = list.version;
    uint64_t last = 0;  // orders start at 1
    size_t pos = 0;
    for (;;) {
        if (list.version != version) {
            // Entries moved under the loop: carry on after the last one visited.
            version = list.version;
            // The place is found by order, not by index. If 5 was the last one visited in 1, 5, 9
            // and 3 is inserted, the search lands on 9, so 5 is not called twice and 3 waits for
            // the next run. An inserted 7 would be called next.
            pos = static_cast<size_t>(
                std::upper_bound(list.entries.begin(), list.entries.end(), last,
                                 [](uint64_t order, const CallbackEntry& e) { return order < e.order; }) -
                list.entries.begin());
        }
        if (pos >= list.entries.size()) break;
        // A copy, because the call below may insert into the list and move its storage.
        const CallbackEntry e = list.entries[pos++];
        // The list is sorted, so whatever follows is at or past the limit too.
        if (e.order >= limit) break;
        last = e.order;
        Behaviour* b = e.behaviour;
        // An entry can be a hole, or a behaviour enabled during this loop whose Start is still to
        // come; neither is called.
        if (b && b->started && b->enableNotified && !b->IsPendingDestroy()) call(*b);
    }
    list.iterating = false;
}

// Start callbacks queue into pendingStarts while startScratch is being walked, so the walked list
// does not change. After 64 rounds the remainder stays queued for the next flush, which keeps
// behaviours that endlessly enable new ones from hanging the frame.
void World::FlushStarts() {
    // A Start may enable further behaviours; they start in the same flush.
    for (int guard = 0; guard < 64 && !pendingStarts.empty(); ++guard) {
        startScratch.swap(pendingStarts);
        pendingStarts.clear();
        for (Behaviour* b : startScratch) {
            // Cleared before the checks, so a behaviour that is disabled now leaves the queue
            // unstarted and can be queued again later.
            b->startQueued = false;
            if (b->started || b->IsPendingDestroy() || !b->enableNotified) continue;
            // Set before the call, so that a Start that gets its own behaviour queued again does
            // not run twice.
            b->started = true;
            b->Start();
        }
        startScratch.clear();
    }
}

void World::QueueStart(Behaviour& b) {
    // The flag keeps a behaviour from standing in the queue twice without searching it.
    if (b.startQueued) return;
    b.startQueued = true;
    pendingStarts.push_back(&b);
}

void World::AddInvoke(Behaviour& owner, std::function<void()> fn, float delay, float repeatRate,
                      bool repeating) {
    // The slot and generation let RunInvokes notice that the owner is gone without touching its
    // pointer.
    invokes.push_back({&owner, owner.RegistrySlot(), owner.RegistryGeneration(), std::move(fn),
                       Time::Now() + delay, repeatRate, repeating, false});
}

void World::CancelInvokes(const Behaviour& owner) {
    for (auto& r : invokes) {
        // Only marked, since an invoked function may cancel while RunInvokes is walking the
        // records; erasing here would shift them under it.
        if (r.owner == &owner) r.cancelled = true;
    }
}

void World::RunInvokes() {
    // The count is taken once, so invokes added by a called function wait for the next frame, even
    // with a delay of zero.
    const size_t n = invokes.size();
    for (size_t i = 0; i < n; ++i) {
        InvokeRecord& r = invokes[i];
        if (r.cancelled) continue;
        if (!Object::IsAlive(r.ownerSlot, r.ownerGeneration)) {
            r.cancelled = true;
            continue;
        }
        if (Time::Now() < r.due) continue;
        if (r.repeating) {
            // Counted from the due time, not from now, so late frames cause no drift. With due
            // 1.0, a rate of 0.5 and the time at 1.7, it runs once and becomes due at 1.5, then
            // catches up next frame, one call per frame. The floor keeps the due time moving for
            // zero or negative rates.
            r.due += std::max(r.repeatRate, 0.0001f);
            r.fn();
        } else {
            r.cancelled = true;
            // Moved out of the record, so the function lives in a local for the length of its
            // call.
            auto fn = std::move(r.fn);
            fn();
        }
    }
    // Finished records leave cheaply from the front. Those stuck behind a waiting one are swept
    // only once there are more than 64 records.
    while (!invokes.empty() && invokes.front().cancelled)
        invokes.pop_front();
    if (invokes.size() > 64) std::erase_if(invokes, [](const InvokeRecord& r) { return r.cancelled; });
}

// ---- objects ------------------------------------------------------------

GameObject& World::CreateGameObject(std::string name, Transform* parent, Scene* scene) {
    auto go = std::make_unique<GameObject>(std::move(name));
    GameObject& ref = *go;
    // An explicit scene wins, then the scene whose builder is running, then the active one.
    ref.ownerScene = scene ? scene : (buildingScene ? buildingScene : activeScene);
    objects.push_back(std::move(go));
    // Keeps the local values, so the new object takes its place relative to the parent.
    if (parent) ref.transform().SetParent(parent, false);
    return ref;
}

// The build scope holds back every Awake until the template has finished, so an Awake can rely on
// the whole hierarchy being there. Inside an outer scope the returned root is not awake yet.
GameObject& World::Instantiate(const Template& t, Transform* parent) {
    BeginBuild();
    GameObject& root = CreateGameObject(t.name.empty() ? "GameObject" : t.name, parent);
    if (t.build) t.build(root);
    EndBuild();
    return root;
}

// Scopes nest, and only the outermost close wakes components.
void World::EndBuild() {
    if (buildDepth <= 0 || --buildDepth > 0) return;
    // Index loop: an Awake may add components (awoken at once, as the scope is closed). An
    // Awake that builds objects of its own closes a scope inside this loop: that inner close
    // goes on from where this one is (what came before is awake already) and empties the list.
    while (awakeCursor < pendingAwake.size()) {
        Component* c = pendingAwake[awakeCursor++].Get();
        // The reference is empty when the component was destroyed while it waited.
        if (!c) continue;
        // Has to be cleared first, as ActivateComponent ignores a component that still awaits its
        // build.
        c->awaitingBuild = false;
        if (c->owner->ActiveInHierarchy() && !c->IsPendingDestroy()) ActivateComponent(*c);
    }
    pendingAwake.clear();
    awakeCursor = 0;
}

void World::RegisterComponent(Component& c) {
    if (c.IsBehaviour()) {
        auto& b = static_cast<Behaviour&>(c);
        // updateIndex is the place in behaviours and changes when that list is compacted.
        // creationOrder stays fixed, which is why the callback lists sort and search by it.
        b.updateIndex = static_cast<int>(behaviours.size());
        b.creationOrder = nextCreationOrder++;
        behaviours.push_back(&b);
    }
    if (buildDepth > 0) {
        c.awaitingBuild = true;
        pendingAwake.emplace_back(&c);
        return;
    }
    if (c.owner->ActiveInHierarchy()) ActivateComponent(c);
}

// Awake runs once in a component's life, enabling on each activation.
void World::ActivateComponent(Component& c) {
    if (c.awaitingBuild || c.IsPendingDestroy()) return;
    if (!c.awoken) {
        c.awoken = true;
        c.InternalAwake();
        // Awake may have switched off or destroyed its own object, and then the component must not
        // be enabled.
        if (!c.owner->ActiveInHierarchy() || c.IsPendingDestroy()) return;
    }
    c.InternalEnable();
}

void World::DeactivateComponent(Component& c) {
    // A component that never awoke was never enabled either, so it gets no OnDisable.
    if (!c.awoken) return;
    c.InternalDisable();
    if (c.IsBehaviour()) {
        // Deactivating the object ends its coroutines, as it does in a game engine;
        // switching the behaviour off alone does not.
        auto& b = static_cast<Behaviour&>(c);
        if (!c.owner->ActiveInHierarchy() || c.IsPendingDestroy()) coroutines.StopAll(&b);
    }
}

bool World::IsComponentActive(const Component* c) {
    if (c->IsBehaviour()) return static_cast<const Behaviour*>(c)->IsActiveAndEnabled();
    return c->owner->ActiveInHierarchy();
}

// Marks the whole subtree at once, so the children count as being destroyed for the rest of the
// frame, although the callbacks come later.
void World::MarkPendingDestroy(GameObject& go) {
    go.pendingDestroy = true;
    for (Transform* child : go.transform().Children())
        MarkPendingDestroy(child->gameObject());
}

// A delayed destroy leaves the object unmarked until it is due. An immediate one marks it now and
// queues it for the end of the frame; the mark also stops a second call from queueing it again.
void World::Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds > 0) {
        delayedDestroys.push_back(
            {object, object->RegistrySlot(), object->RegistryGeneration(), Time::Now() + delaySeconds});
        return;
    }
    if (object->IsPendingDestroy()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        MarkPendingDestroy(*go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroying the transform component is not allowed; destroy its game object instead");
            return;
        }
        c->pendingDestroy = true;
    }
    destroyQueue.emplace_back(object);
}

// Does the whole teardown before returning, so pointers to the object or component are invalid
// afterwards.
void World::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        MarkPendingDestroy(*go);
        DestroyNow(*go);
        RemoveDeadObjects();
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) return;
        c->pendingDestroy = true;
        DestroyComponentNow(*c);
    }
}

void World::ProcessDestroys() {
    bool any = false;
    // Repeats until the queue stays empty, because OnDisable and OnDestroy may destroy more
    // objects, which then go in the same call.
    while (!destroyQueue.empty()) {
        // The queue and a spare list trade places, so that both keep their room from frame to frame.
        std::vector<Ref<Object>> batch;
        batch.swap(destroyBatch);
        batch.swap(destroyQueue);
        for (auto& ref : batch) {
            Object* o = ref.Get();
            if (!o) continue;
            any = true;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                // A queued child may already have been torn down with its parent. Dead objects
                // stay allocated until RemoveDeadObjects, so the reference still resolves and the
                // flag has to be checked.
                if (!go->dead) DestroyNow(*go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                if (!c->owner->dead) DestroyComponentNow(*c);
            }
        }
        batch.clear();
        destroyBatch.swap(batch);
    }
    if (any) RemoveDeadObjects();
}

void World::DestroyNow(GameObject& root) {
    // The subtree goes on the end of a list kept from call to call (a callback below may destroy
    // more, on top of it); read by index, as that may move the list.
    std::vector<GameObject*>& subtree = destroySubtree;
    // Nested calls share the list like a stack. If the outer call holds entries 0 to 2, an inner
    // call starts at 3 and cuts the list back to 3 when done.
    const size_t base = subtree.size();
    subtree.push_back(&root);
    for (size_t i = base; i < subtree.size(); ++i) {
        subtree[i]->pendingDestroy = true;
        for (Transform* child : subtree[i]->transform().Children())
            subtree.push_back(&child->gameObject());
    }
    const size_t end = subtree.size();
    // The entire subtree is disabled before anything in it is destroyed, so an OnDisable runs
    // before any OnDestroy of this pass.
    for (size_t k = base; k < end; ++k) {
        GameObject* go = subtree[k];
        for (size_t i = 0; i < go->components.size(); ++i)
            DeactivateComponent(*go->components[i]);
    }
    for (size_t k = base; k < end; ++k) {
        GameObject* go = subtree[k];
        for (size_t i = 0; i < go->components.size(); ++i) {
            Component& c = *go->components[i];
            c.pendingDestroy = true;
            if (c.awoken) c.InternalDestroy();
            for (auto& s : systems)
                s->OnComponentDestroyed(c);
            if (c.IsBehaviour()) {
                auto& b = static_cast<Behaviour&>(c);
                UnlistCallbacks(b);
                coroutines.StopAll(&b);
                CancelInvokes(b);
                // Emptied, not erased, so that the updateIndex of the other behaviours stays right
                // until RemoveDeadObjects compacts the list.
                if (b.updateIndex >= 0 && b.updateIndex < static_cast<int>(behaviours.size()))
                    behaviours[b.updateIndex] = nullptr;
                behavioursDirty = true;
            }
        }
        go->dead = true;
    }
    subtree.resize(base);
    // Only the root is unlinked from its parent; links inside the subtree disappear with the
    // objects.
    root.transform().DetachFromParent();
    // pendingStarts holds raw pointers, so it must be purged before the objects are freed.
    std::erase_if(pendingStarts, [](Behaviour* b) { return b->IsPendingDestroy(); });
    objectsDirty = true;
}

// Unlike DestroyNow this frees the component before returning, so every list that could still
// point to it is cleaned first.
void World::DestroyComponentNow(Component& c) {
    GameObject& go = *c.owner;
    c.pendingDestroy = true;
    c.InternalDisable();
    if (c.awoken) c.InternalDestroy();
    for (auto& s : systems)
        s->OnComponentDestroyed(c);
    if (c.IsBehaviour()) {
        auto& b = static_cast<Behaviour&>(c);
        UnlistCallbacks(b);
        coroutines.StopAll(&b);
        CancelInvokes(b);
        if (b.updateIndex >= 0 && b.updateIndex < static_cast<int>(behaviours.size()))
            behaviours[b.updateIndex] = nullptr;
        behavioursDirty = true;
        std::erase(pendingStarts, &b);
    }
    // Reset in place, since EndBuild may be walking this list by index; it skips empty references.
    for (auto& p : pendingAwake) {
        if (p.Get() == &c) p.Reset();
    }
    auto it = std::find_if(go.components.begin(), go.components.end(),
                           [&c](const std::unique_ptr<Component>& x) { return x.get() == &c; });
    // This frees the component; c must not be used after it.
    if (it != go.components.end()) go.components.erase(it);
}

void World::RemoveDeadObjects() {
    if (behavioursDirty) {
        // Closing the gaps shifts the later behaviours, so each index is written again: in A,
        // null, C the index of C goes from 2 to 1.
        std::erase(behaviours, nullptr);
        for (size_t i = 0; i < behaviours.size(); ++i)
            behaviours[i]->updateIndex = static_cast<int>(i);
        behavioursDirty = false;
    }
    if (objectsDirty) {
        // This is where the memory of destroyed objects is released, along with their remaining
        // components.
        std::erase_if(objects, [](const std::unique_ptr<GameObject>& go) { return go->dead; });
        objectsDirty = false;
    }
}

// Moves the whole hierarchy, whichever object in it was passed. A Single load spares persistent
// scenes, so the hierarchy survives it.
void World::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform().GetRoot().gameObject();
    root.SetSceneRecursive(persistentScene);
}

// ---- scenes -------------------------------------------------------------

void World::RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder) {
    // The name is the key: registering it again replaces the build index and builder in the
    // existing entry.
    for (auto& b : builders) {
        if (b.name == name) {
            b.buildIndex = buildIndex;
            b.builder = std::move(builder);
            return;
        }
    }
    builders.push_back({name, buildIndex, std::move(builder)});
}

bool World::IsSceneRegistered(const std::string& name) const {
    return FindBuilder(name) != nullptr;
}

std::string World::SceneNameByBuildIndex(int buildIndex) const {
    const BuilderEntry* b = FindBuilder(buildIndex);
    return b ? b->name : std::string();
}

const World::BuilderEntry* World::FindBuilder(const std::string& name) const {
    for (const auto& b : builders) {
        if (b.name == name) return &b;
    }
    return nullptr;
}

const World::BuilderEntry* World::FindBuilder(int buildIndex) const {
    // Scenes registered with a negative index can be found by name only.
    if (buildIndex < 0) return nullptr;
    for (const auto& b : builders) {
        if (b.buildIndex == buildIndex) return &b;
    }
    return nullptr;
}

void World::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!FindBuilder(name)) {
        Log::Error("Scene '" + name +
                   "' couldn't be loaded because it has not been added to the build settings");
        return;
    }
    // The null operation marks a synchronous load. Within a frame it waits for the frame's end;
    // outside one it is carried out before this returns.
    pendingLoads.push_back({name, mode, nullptr, Time::FrameCount()});
    if (!inFrame) ProcessSceneLoads(true);
}

void World::LoadScene(int buildIndex, LoadSceneMode mode) {
    const BuilderEntry* b = FindBuilder(buildIndex);
    if (!b) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it has not been added to the build settings");
        return;
    }
    LoadScene(b->name, mode);
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (!FindBuilder(name)) {
        Log::Error("Scene '" + name +
                   "' couldn't be loaded because it has not been added to the build settings");
        return op;  // never done
    }
    // Taken up at the end of a later frame at the earliest: a request made in frame 10 is carried
    // out at the end of frame 11.
    pendingLoads.push_back({name, mode, op, Time::FrameCount()});
    return op;
}

std::shared_ptr<AsyncOperation> World::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!SceneByName(name)) {
        Log::Error("Unloading the scene '" + name + "' failed: it is not loaded");
        return op;
    }
    // Unloads share the queue with loads and so keep their order among them. The mode has no
    // meaning here.
    pendingLoads.push_back({name, LoadSceneMode::Additive, op, Time::FrameCount(), true});
    return op;
}

void World::ProcessSceneLoads(bool immediateOnly) {
    // Loads requested while loading (by an Awake of the new scene) wait for the next frame.
    std::vector<PendingLoad> ready;
    for (auto it = pendingLoads.begin(); it != pendingLoads.end();) {
        bool isAsync = it->operation != nullptr;
        bool due = isAsync ? (!immediateOnly && Time::FrameCount() > it->requestFrame) : true;
        // Due requests are moved out first, so callbacks that queue more do not disturb this walk.
        if (due) {
            ready.push_back(std::move(*it));
            it = pendingLoads.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& load : ready) {
        if (load.unload) {
            // The scene may have gone since the request, for example through a Single load ahead
            // of it. The operation completes all the same.
            if (Scene* s = SceneByName(load.name)) DoUnload(*s);
            load.operation->isDone = true;
            load.operation->progress = 1;
            load.operation->completed.Invoke(*load.operation);
        } else {
            DoLoad(load);
        }
    }
}

void World::DoUnload(Scene& scene) {
    for (const auto& go : objects) {
        // Only roots are picked, because DestroyNow takes their children along.
        if (go->ownerScene == &scene && !go->dead && !go->transform().GetParent()) {
            MarkPendingDestroy(*go);
            DestroyNow(*go);
        }
    }
    RemoveDeadObjects();
    scene.loaded = false;
    // Listeners still get a valid scene, but its objects are gone. As loaded is already false,
    // SetActiveScene refuses to make it active again.
    SceneManager::sceneUnloaded.Invoke(scene);
    // Read after the listeners, so an active scene chosen by one of them is kept.
    bool wasActive = activeScene == &scene;
    // Frees the scene; past this point the reference is dead and only wasActive may be used.
    std::erase_if(scenes, [&scene](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
    if (wasActive) {
        activeScene = nullptr;
        for (const auto& s : scenes) {
            if (!s->IsPersistent()) {
                activeScene = s.get();
                break;
            }
        }
        if (!activeScene) {
            scenes.push_back(std::make_unique<Scene>("Untitled", -1, nextSceneHandle++));
            activeScene = scenes.back().get();
            activeScene->loaded = true;
        }
    }
}

void World::DoLoad(const PendingLoad& load) {
    const BuilderEntry* entry = FindBuilder(load.name);
    if (!entry) return;
    if (load.mode == LoadSceneMode::Single) {
        // Collected beforehand, since DoUnload erases from scenes and may add a placeholder.
        std::vector<Scene*> old;
        for (const auto& s : scenes) {
            if (!s->IsPersistent()) old.push_back(s.get());
        }
        for (Scene* s : old) DoUnload(*s);
        // The new scene starts on a fresh fixed-step grid: how the frames before it
        // fell (a paused advertisement, a long load) must not shift its physics
        // steps against its frames, or the same input plays out differently.
        fixedAccumulator = 0;
    }
    scenes.push_back(std::make_unique<Scene>(entry->name, entry->buildIndex, nextSceneHandle++));
    // The scenes are held by pointer, so this reference stays valid when the vector grows or
    // shrinks.
    Scene& scene = *scenes.back();
    scene.loaded = true;
    // An additive load normally leaves the active scene alone. It takes over only when there is
    // none or when the placeholder is active, and the placeholder is then removed if it has no
    // living objects.
    if (load.mode == LoadSceneMode::Single || !activeScene || activeScene->name == "Untitled") {
        Scene* untitled =
            activeScene && activeScene->buildIndex == -1 && activeScene != &scene ? activeScene : nullptr;
        activeScene = &scene;
        if (untitled && load.mode == LoadSceneMode::Additive) {
            bool empty = true;
            for (const auto& go : objects) {
                if (go->ownerScene == untitled && !go->dead) {
                    empty = false;
                    break;
                }
            }
            if (empty)
                std::erase_if(scenes,
                              [untitled](const std::unique_ptr<Scene>& s) { return s.get() == untitled; });
        }
    }
    Scene* previousBuilding = buildingScene;
    buildingScene = &scene;
    BeginBuild();
    SceneBuilder builder = entry->builder;  // copy: a builder may register scenes
    builder(scene);
    // Restored before the scope closes, so objects created by an Awake no longer go to the new
    // scene by default but to the outer building scene or the active one.
    buildingScene = previousBuilding;
    EndBuild();
    // In a load that is not inside another build scope, every Awake has run by now, while Start
    // waits for the next flush.
    SceneManager::sceneLoaded.Invoke(scene, load.mode);
    if (load.operation) {
        load.operation->scene = &scene;
        load.operation->isDone = true;
        load.operation->progress = 1;
        load.operation->completed.Invoke(*load.operation);
    }
}

bool World::SetActiveScene(Scene* scene) {
    // The persistent scene cannot be active; otherwise new objects would land in it by default and
    // outlive scene loads.
    if (!scene || !scene->loaded || scene->IsPersistent()) return false;
    activeScene = scene;
    return true;
}

Scene* World::SceneByName(const std::string& name) const {
    for (const auto& s : scenes) {
        // With several scenes of one name, the one loaded first is returned.
        if (s->name == name && !s->IsPersistent()) return s.get();
    }
    return nullptr;
}

Scene* World::SceneByBuildIndex(int buildIndex) const {
    for (const auto& s : scenes) {
        // The check for a negative index keeps the placeholder, which has -1, from being found.
        if (s->buildIndex == buildIndex && buildIndex >= 0) return s.get();
    }
    return nullptr;
}

Scene* World::SceneAt(int index) const {
    if (index < 0 || index >= static_cast<int>(scenes.size())) return nullptr;
    return scenes[index].get();
}

// ---- application ----------------------------------------------------------

void World::SendApplicationPause(bool paused) {
    const size_t n = behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours[i];
        // The behaviour's own enabled switch is not consulted, so a disabled behaviour on an
        // active object is told too.
        if (b && b->awoken && b->owner->ActiveInHierarchy() && !b->IsPendingDestroy())
            b->OnApplicationPause(paused);
    }
}

void World::Quit() {
    if (quitting) return;
    // Set before the callbacks, so a Quit from within OnApplicationQuit returns at once.
    quitting = true;
    const size_t n = behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours[i];
        // Unlike the pause message, this also reaches awoken behaviours on inactive objects.
        if (b && b->awoken && !b->IsPendingDestroy()) b->OnApplicationQuit();
    }
}

// ---- free functions -------------------------------------------------------

GameObject& CreateGameObject(std::string name, Transform* parent) {
    // Needs a living world, because the result is a reference and there is nothing to return
    // without one.
    return World::Current()->CreateGameObject(std::move(name), parent);
}

GameObject& Instantiate(const Template& t, Transform* parent) {
    return World::Current()->Instantiate(t, parent);
}

// The extra scope keeps the inner Instantiate from waking anything, so the root is already placed
// when its components get their Awake.
GameObject& Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    World* w = World::Current();
    w->BeginBuild();
    GameObject& root = w->Instantiate(t, parent);
    root.transform().SetPositionAndRotation(position, rotation);
    w->EndBuild();
    return root;
}

void Destroy(Object* object, float delaySeconds) {
    // Does nothing when there is no world, so it may be called after the last one is gone.
    if (World* w = World::Current()) w->Destroy(object, delaySeconds);
}

void DontDestroyOnLoad(GameObject& object) {
    if (World* w = World::Current()) w->DontDestroyOnLoad(object);
}

}  // namespace engine
