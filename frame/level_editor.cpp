/*
 * Converts a level layout to JSON and back, using the same keys in both directions. FromJson
 * builds the result record by record and returns it only when all of them pass, so a caller never
 * receives part of a level. `error` is written only on failure.
 */
#include "frame/level_editor.h"

#include <cmath>
#include <limits>

namespace {

bool ReadNumber(const nlohmann::json& object, const char* key, float& out) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return false;
    // Read as a double so the range can be tested before narrowing: 1e39 is a valid double but
    // exceeds the float maximum of about 3.4e38, so it is refused. On failure `out` keeps its
    // value.
    const double v = it->get<double>();
    if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(v);
    return true;
}

}  // namespace

nlohmann::json LevelEditor::ToJson() const {
    nlohmann::json records = nlohmann::json::array();
    for (const EditorObject::Data& d : editorObjects) {
        // The kind is stored as its enum number, so renumbering PrefabType would change the
        // meaning of existing files.
        records.push_back({
            {"position", {{"x", d.position.x}, {"y", d.position.y}, {"z", d.position.z}}},
            {"rotation",
             {{"x", d.rotation.x}, {"y", d.rotation.y}, {"z", d.rotation.z}, {"w", d.rotation.w}}},
            {"prefabType", static_cast<int>(d.prefabType)},
        });
    }
    return {{"editorObjects", records}};
}

std::optional<LevelEditor> LevelEditor::FromJson(const nlohmann::json& file, std::string& error) {
    if (!file.is_object()) {
        error = "the file is not a JSON object";
        return std::nullopt;
    }
    auto list = file.find("editorObjects");
    if (list == file.end() || !list->is_array()) {
        error = "editorObjects is missing or not an array";
        return std::nullopt;
    }
    // Checked before the reserve below, so the file cannot ask for more than MAX_RECORDS entries
    // of memory.
    if (list->size() > MAX_RECORDS) {
        error = "editorObjects holds " + std::to_string(list->size()) + " records, more than " +
                std::to_string(MAX_RECORDS);
        return std::nullopt;
    }
    LevelEditor level;
    level.editorObjects.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& r = (*list)[i];
        const std::string at = "editorObjects[" + std::to_string(i) + "]";
        if (!r.is_object()) {
            error = at + " is not an object";
            return std::nullopt;
        }
        EditorObject::Data d;
        auto position = r.find("position");
        if (position == r.end() || !position->is_object() || !ReadNumber(*position, "x", d.position.x) ||
            !ReadNumber(*position, "y", d.position.y) || !ReadNumber(*position, "z", d.position.z)) {
            error = at + ".position needs finite numbers x, y and z";
            return std::nullopt;
        }
        auto rotation = r.find("rotation");
        engine::Quaternion q;
        if (rotation == r.end() || !rotation->is_object() || !ReadNumber(*rotation, "x", q.x) ||
            !ReadNumber(*rotation, "y", q.y) || !ReadNumber(*rotation, "z", q.z) ||
            !ReadNumber(*rotation, "w", q.w)) {
            error = at + ".rotation needs finite numbers x, y, z and w";
            return std::nullopt;
        }
        const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        // A length near 0 cannot be divided by, and very large components overflow when squared:
        // 1e20 squared is beyond float, which makes the length infinite.
        if (!(length > 1e-6f) || !std::isfinite(length)) {
            error = at + ".rotation is not a rotation (its length is 0)";
            return std::nullopt;
        }
        // Scales to unit length, so x, y, z, w of 0, 0, 0, 2 becomes a w of 1. The constructor
        // takes w first, unlike the order in the file.
        d.rotation = engine::Quaternion(q.w / length, q.x / length, q.y / length, q.z / length);
        auto kind = r.find("prefabType");
        // A value written as 1.0 is refused too, because the JSON library stores it as a
        // floating-point number.
        if (kind == r.end() || !kind->is_number_integer()) {
            error = at + ".prefabType needs a whole number";
            return std::nullopt;
        }
        // Large unsigned values are capped before the cast; 18446744073709551615 would otherwise
        // turn into -1. The capped value then goes through the kind check like any other.
        const long long value =
            kind->is_number_unsigned()
                ? static_cast<long long>(std::min<unsigned long long>(kind->get<unsigned long long>(),
                                                                      std::numeric_limits<long long>::max()))
                : kind->get<long long>();
        if (!IsPrefabType(value)) {
            error = at + ".prefabType " + std::to_string(value) +
                    " is not a known kind (0 prop, 1 tower, 2 runpoint)";
            return std::nullopt;
        }
        d.prefabType = static_cast<PrefabType>(value);
        level.editorObjects.push_back(d);
    }
    return level;
}
