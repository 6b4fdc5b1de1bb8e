#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Decodes an MP4 video held in memory, frame by frame, into RGBA pixels
// (rows bottom to top, as the texture registry keeps them), scaled down to at
// most maxWidth. Only the MP4 container with H.264 or MPEG-4 video is
// opened: the bytes come from a server, and a decoder that is never reached
// cannot be attacked.
class VideoDecoder {
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    static constexpr int MAX_SOURCE_PIXELS = 1920 * 1080;

    // False, with Error() saying why, when the bytes are not a video it can play.
    bool Open(std::string bytes, int maxWidth);
    const std::string& Error() const { return error; }

    int Width() const { return width; }
    int Height() const { return height; }
    double Duration() const { return duration; }  // seconds; 0 when unknown

    // Decodes the next frame into Pixels(); false at the end of the video (or on an error).
    bool NextFrame();
    // Back to the first frame.
    bool Rewind();
    // Presentation time of the frame in Pixels(), in seconds from the start.
    double FrameTime() const { return frameTime; }
    const std::vector<uint8_t>& Pixels() const { return pixels; }

private:
    struct State;
    bool Fail(std::string why);
    void Convert();

    std::unique_ptr<State> state;
    std::string error;
    int width = 0, height = 0;
    double duration = 0;
    double frameTime = 0;
    std::vector<uint8_t> pixels;
};

}  // namespace engine
