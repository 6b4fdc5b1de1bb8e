#pragma once

#include <string>

class ItemTypeManager {
public:
    // The key of the list of bought items of a type.
    static std::string GetAllString(const std::string& type) { return "all" + type; }
};
