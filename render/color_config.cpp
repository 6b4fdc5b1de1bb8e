/*
 * Searches the rows in order; the first match wins, even if its material is null.
 */
#include "render/color_config.h"

engine::MaterialPtr ColorConfigScriptableObject::Find(ColoredObjectNames kind) const {
    for (const ColoredObjectMaterial& row : coloredObjectMaterials) {
        if (row.objectName == kind) return row.material;
    }
    return nullptr;
}
