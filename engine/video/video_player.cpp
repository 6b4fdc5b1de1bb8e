/*
 * Loads a video from an address or a file and copies its frames into a registry texture as an
 * unscaled clock reaches their times. Prepare either starts a download, which Update picks up when
 * done, or reads the file at once. Loaded bytes go to Open, which shows the first frame and
 * decodes the second ahead; errors go to Fail, which logs them and raises errorReceived. From then
 * on the decoder runs one frame ahead of the screen, and pending tells whether that frame exists.
 */
#include "engine/video/video_player.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/graphics/texture_registry.h"
#include "engine/net/url.h"
#include "engine/net/web_requests.h"
#include "engine/video/video_decoder.h"

namespace engine {

namespace {

// Frames decoded in one update at most: a long stall skips ahead rather than
// decoding its whole backlog in one frame.
constexpr int MAX_FRAMES_PER_UPDATE = 4;

bool IsAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

int VideoPlayer::Width() const {
    return decoder ? decoder->Width() : 0;
}

int VideoPlayer::Height() const {
    return decoder ? decoder->Height() : 0;
}

void VideoPlayer::Prepare() {
    // Letting go of an earlier download keeps its late result from being opened in place of the
    // new url.
    if (download) download->Abort();
    download.reset();
    decoder.reset();
    prepared = false;
    playing = false;
    clock = 0;
    preparing = true;
    if (IsAddress(url)) {
        net::WebRequests* requests = net::WebRequests::Get();
        if (!requests) {
            Fail("no web requests in this run");
            return;
        }
        download = net::WebRequest::Get(url);
        download->maxResponseBytes = maxDownloadBytes;
        download->timeoutSeconds = downloadTimeoutSeconds;
        requests->Send(download);
        return;
    }
    // A file is read whole, so only a plain file within the download bound:
    // a device or a pipe ("/dev/zero") would be read for ever.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(url, ec)) {
        Fail("not a file that can be read");
        return;
    }
    if (const auto size = std::filesystem::file_size(url, ec); ec || size > maxDownloadBytes) {
        Fail(ec ? "its size cannot be read"
                : "the file is larger than " + std::to_string(maxDownloadBytes) + " bytes");
        return;
    }
    std::ifstream in(url, std::ios::binary);
    if (!in) {
        Fail("the file cannot be read");
        return;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    Open(bytes.str());
}

void VideoPlayer::Open(std::string bytes) {
    auto d = std::make_unique<VideoDecoder>();
    if (!d->Open(std::move(bytes), maxWidth)) {
        Fail(d->Error());
        return;
    }
    if (!d->NextFrame()) {
        Fail("the video has no frame");
        return;
    }
    decoder = std::move(d);
    // The texture is added once and its id kept for later videos, so whatever shows that id need
    // not be told of a new one. Show passes the current size along with the pixels.
    if (texture == 0) {
        TextureImage image;
        image.name = "video:" + gameObject().name;
        image.width = decoder->Width();
        image.height = decoder->Height();
        image.rgba = decoder->Pixels();
        texture = TextureRegistry::Add(std::move(image));
    }
    Show();
    // Decoding overwrites Pixels(), so this must come after Show. It is false for a video with a
    // single frame.
    pending = decoder->NextFrame();
    preparing = false;
    prepared = true;
}

void VideoPlayer::Fail(const std::string& why) {
    preparing = false;
    prepared = false;
    playing = false;
    const std::string where = IsAddress(url) ? net::WithoutQuery(url) : url;
    Log::Warning("Video " + where + " cannot be played: " + why);
    errorReceived.Invoke(why);
}

void VideoPlayer::Show() {
    TextureRegistry::UpdatePixels(texture, decoder->Width(), decoder->Height(), decoder->Pixels());
    ++framesShown;
}

void VideoPlayer::Play() {
    if (!prepared) {
        if (!preparing) Prepare();
        return;
    }
    playing = true;
}

void VideoPlayer::Stop() {
    playing = false;
    clock = 0;
    // Same order as in Open: the first frame is shown, then the second is decoded and waits for
    // Play.
    if (decoder && decoder->Rewind() && decoder->NextFrame()) {
        Show();
        pending = decoder->NextFrame();
    }
}

void VideoPlayer::Update() {
    if (download && download->IsDone()) {
        // Taken out of the member first: a handler of errorReceived may call Prepare, and the new
        // download it stores must not be lost.
        auto finished = std::move(download);
        download.reset();
        if (finished->Succeeded()) {
            Open(finished->Text());
        } else {
            Fail(finished->Error());
        }
    }
    if (!playing || !decoder) return;
    clock += Time::UnscaledDeltaTime();
    // The decoder holds the next frame; it goes on screen once its time has come.
    for (int i = 0; i < MAX_FRAMES_PER_UPDATE; ++i) {
        if (!pending) {
            // At the end a looping video starts over with its first frame, which can go on screen
            // in this same pass. Otherwise playing stops and the last frame stays in the texture.
            if (!isLooping || !decoder->Rewind() || !decoder->NextFrame()) {
                playing = false;
                return;
            }
            clock = 0;
            pending = true;
        }
        // With frames 0.04 s apart and the clock moving from 0 to 0.1, the frames at 0.04 and 0.08
        // are shown in turn and the one at 0.12 stays pending.
        if (decoder->FrameTime() > clock) return;
        Show();
        pending = decoder->NextFrame();
    }
}

void VideoPlayer::OnDestroy() {
    if (download) download->Abort();
}

}  // namespace engine
