#pragma once

#include <string>

namespace assetgen {

// The cross-promotion box's test video: three seconds of another little game
// (blocks dropping onto a tower, a ball bouncing), drawn here and written as MP4.
bool WritePromoVideo(const std::string& path);

}  // namespace assetgen
