#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "meta/items_per_type_scriptable_object.h"

// Applies the selected item of one item type to a scene object. It applies the
// selection once at the end of the frame it starts in (when the item shop is
// on); whoever needs the current item earlier gets it through
// GetCurrentItemDetail, which sets up on demand.
class ShopOptionSetter : public engine::Behaviour {
public:
    ItemTypePtr itemsScriptableObject;  // authored
    std::map<std::string, const ItemDetail*> customItems;

    virtual void Init();
    virtual void SetValue() {}
    // The item named by the stored selection; the default item when the store
    // names none of the type's items. An applier without an item type answers
    // an empty record.
    const ItemDetail& GetCurrentItemDetail();
    bool IsInitialized() const { return initialized; }

protected:
    void Start() override;
    bool initialized = false;

private:
    engine::Coroutine InitAtEndOfFrame();
    std::optional<std::string> reportedSelection;  // an unknown selection is reported once
};
