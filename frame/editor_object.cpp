/*
 * Gives each kind of placed object its log name and checks raw numbers before they are used as a
 * kind.
 */
#include "frame/editor_object.h"

const char* PrefabTypeName(PrefabType type) {
    switch (type) {
        case PrefabType::prop:
            return "prop";
        case PrefabType::tower:
            return "tower";
        case PrefabType::runpoint:
            return "runpoint";
    }
    return "unknown";
}

bool IsPrefabType(long long value) {
    // Relies on the enum having no gaps and on prop and runpoint staying first and last: 0 to 2
    // pass, -1 and 3 don't.
    return value >= static_cast<long long>(PrefabType::prop) &&
           value <= static_cast<long long>(PrefabType::runpoint);
}
