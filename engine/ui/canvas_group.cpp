/*
 * Computes a UI object's group alpha and flags by climbing from the object to the root through one
 * shared walk, so the three queries agree on which groups count.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"

namespace engine {
namespace {

template <typename Fn>
void ForEachGroup(const GameObject& object, Fn&& fn) {
    for (const Transform* t = &object.transform(); t; t = t->GetParent()) {
        const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>();
        // A disabled group is passed over entirely, so its ignoreParentGroups does not stop the
        // climb either.
        if (!g || !g->IsActiveAndEnabled()) continue;
        fn(*g);
        // Tested after fn, so the group that stops the climb still contributes.
        if (g->ignoreParentGroups) return;
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float a = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace engine
