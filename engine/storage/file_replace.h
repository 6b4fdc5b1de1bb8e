#pragma once

#include <string>
#include <string_view>

namespace engine {

// Writes text to path so that the file holds either its old content or all of
// the new: the text goes to path + ".tmp" beside it, is flushed to the disk and
// then renamed over the old file. When a step fails, the old file is left as it
// was, the temporary file is removed and `error` (when given) says what failed.
bool WriteFileReplacing(const std::string& path, std::string_view text, std::string* error = nullptr);

}  // namespace engine
