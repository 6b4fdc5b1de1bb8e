#include "engine/resources/json_text.h"

namespace engine {
namespace {

std::string Where(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The offset of the bracket that opens one level too many, or npos. Strings
// are skipped with their escapes; anything else malformed is left to the parser.
size_t TooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MAX_JSON_DEPTH) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string* error) {
    if (const size_t at = TooDeepAt(text); at != std::string_view::npos) {
        if (error)
            *error = Where(text, at) + ": nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        if (error) {
            // what() reads "[json.exception.parse_error.101] parse error at line 1, column 2: <what>".
            std::string what = e.what();
            const size_t colon = what.find(": ");
            if (colon != std::string::npos) what = what.substr(colon + 2);
            *error = Where(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + what;
        }
        return std::nullopt;
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double ("1e999") is refused with an
        // out_of_range error that carries no position, only the number: its
        // first place in the text stands in for it.
        if (error) {
            std::string what = e.what();
            const size_t bracket = what.find("] ");
            if (bracket != std::string::npos) what = what.substr(bracket + 2);
            const size_t open = what.find('\'');
            const size_t close = open == std::string::npos ? open : what.find('\'', open + 1);
            const size_t at =
                close == std::string::npos ? close : text.find(what.substr(open + 1, close - open - 1));
            *error = at == std::string_view::npos ? what : Where(text, at) + ": " + what;
        }
        return std::nullopt;
    }
}

}  // namespace engine
