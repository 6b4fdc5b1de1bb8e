#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "frame/editor_object.h"

// A level file's root record: one record per placed object, in scene order.
struct LevelEditor {
    std::vector<EditorObject::Data> editorObjects;

    // The file's JSON: {"editorObjects": [{"position": {x, y, z}, "rotation": {x, y, z, w},
    // "prefabType": 0}, ...]}.
    nlohmann::json ToJson() const;
    // Reads and checks a whole file before anything is placed: nullopt with the
    // first fault in `error` (which record, which field) when any record is bad.
    static std::optional<LevelEditor> FromJson(const nlohmann::json& file, std::string& error);

    // More records than a designer places by hand; a file beyond it is refused.
    static constexpr size_t MAX_RECORDS = 20000;
};
