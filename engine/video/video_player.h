#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {

namespace net {
class WebRequest;
}
class VideoDecoder;

// Plays a video into a texture (a texture registry id an Image can show):
// from an address (fetched through the engine's web requests, so only https,
// or http to the loopback address) or from a file. Prepare() loads it and
// shows its first frame; Play() runs it on real time, looping if asked.
class VideoPlayer : public Behaviour {
public:
    std::string url;
    bool isLooping = true;
    int maxWidth = 480;  // the texture is scaled down to this width
    size_t maxDownloadBytes = size_t{16} << 20;
    double downloadTimeoutSeconds = 30;

    // Why a video could not be prepared or played (safe to log: no query).
    Event<const std::string&> errorReceived;

    VideoPlayer();
    ~VideoPlayer() override;

    void Prepare();
    bool IsPreparing() const { return preparing; }
    bool IsPrepared() const { return prepared; }
    void Play();
    void Pause() { playing = false; }
    void Stop();
    bool IsPlaying() const { return playing; }
    double Time() const { return clock; }

    // 0 until a video was prepared.
    uint32_t Texture() const { return prepared ? texture : 0; }
    int Width() const;
    int Height() const;
    // Frames put into the texture so far.
    int FramesShown() const { return framesShown; }

    void Update() override;
    void OnDestroy() override;

private:
    void Open(std::string bytes);
    void Fail(const std::string& why);
    void Show();

    std::unique_ptr<VideoDecoder> decoder;
    std::shared_ptr<net::WebRequest> download;
    uint32_t texture = 0;
    bool preparing = false;
    bool prepared = false;
    bool playing = false;
    bool pending = false;  // the decoder holds a frame not yet shown
    double clock = 0;
    int framesShown = 0;
};

}  // namespace engine
