/*
 * Feeds a video file held in memory to FFmpeg through read and seek callbacks and turns its video
 * stream into scaled RGBA pictures. Open sets up the whole chain of input, demuxer, decoder and
 * scaler. NextFrame then pulls one picture through it and Convert writes that into the pixel
 * buffer, while Rewind takes the chain back to the start. The FFmpeg objects live in State, whose
 * address the callbacks hold, so it must stay in one place while they are in use.
 */
#include "engine/video/video_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

constexpr int IO_BUFFER = 32 * 1024;

}  // namespace

struct VideoDecoder::State {
    std::string bytes;
    size_t position = 0;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int stream = -1;
    double timeBase = 0;
    bool flushed = false;

    ~State() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        // The demuxer goes before the I/O context it reads through. With custom I/O, closing the
        // format leaves that context to its owner, and the buffer is freed through io because
        // FFmpeg may have replaced the one first given.
        if (format) avformat_close_input(&format);
        if (io) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }

    static int Read(void* opaque, uint8_t* buffer, int size) {
        auto* s = static_cast<State*>(opaque);
        const size_t left = s->bytes.size() - s->position;
        if (left == 0) return AVERROR_EOF;
        const size_t n = std::min(left, static_cast<size_t>(size));
        std::memcpy(buffer, s->bytes.data() + s->position, n);
        s->position += n;
        return static_cast<int>(n);
    }

    // Answers a size query without moving. For 1000 bytes, SEEK_END with -100 moves to 900; a
    // target of 1000 is allowed, and the next Read reports the end; 1001 is refused and the
    // position stays as it was.
    static int64_t Seek(void* opaque, int64_t offset, int whence) {
        auto* s = static_cast<State*>(opaque);
        const auto size = static_cast<int64_t>(s->bytes.size());
        if (whence & AVSEEK_SIZE) return size;
        int64_t target = offset;
        switch (whence & ~AVSEEK_FORCE) {
            case SEEK_SET:
                break;
            case SEEK_CUR:
                target += static_cast<int64_t>(s->position);
                break;
            case SEEK_END:
                target += size;
                break;
            default:
                return -1;
        }
        if (target < 0 || target > size) return -1;
        s->position = static_cast<size_t>(target);
        return target;
    }
};

// Defaulted here, where State is complete, because the header only declares it and unique_ptr
// needs the full type to delete it.
VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Fail(std::string why) {
    error = std::move(why);
    // This destroys the State that Open refers to as s, so Open must return at once after a
    // failure. NextFrame and Rewind then return false.
    state.reset();
    return false;
}

bool VideoDecoder::Open(std::string bytes, int maxWidth) {
    state = std::make_unique<State>();
    error.clear();
    State& s = *state;
    s.bytes = std::move(bytes);
    auto* buffer = static_cast<unsigned char*>(av_malloc(IO_BUFFER));
    s.io = avio_alloc_context(buffer, IO_BUFFER, 0, &s, &State::Read, nullptr, &State::Seek);
    s.format = avformat_alloc_context();
    if (!s.io || !s.format) return Fail("out of memory");
    s.format->pb = s.io;
    s.format->flags |= AVFMT_FLAG_CUSTOM_IO;
    s.format->format_whitelist = av_strdup("mov,mp4,m4a,3gp,3g2,mj2");
    s.format->codec_whitelist = av_strdup("h264,mpeg4");
    if (avformat_open_input(&s.format, nullptr, nullptr, nullptr) < 0) {
        s.format = nullptr;  // freed by the failed open
        return Fail("not an MP4 video");
    }
    if (avformat_find_stream_info(s.format, nullptr) < 0) return Fail("no stream information");
    const AVCodec* decoder = nullptr;
    s.stream = av_find_best_stream(s.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (s.stream < 0 || !decoder) return Fail("no H.264 or MPEG-4 video stream");
    const AVStream* stream = s.format->streams[s.stream];
    const AVCodecParameters* p = stream->codecpar;
    // Checked before a decoder is created for the stream. The product is taken in 64 bits, so
    // large dimensions cannot overflow it.
    if (p->width <= 0 || p->height <= 0 || static_cast<int64_t>(p->width) * p->height > MAX_SOURCE_PIXELS)
        return Fail("the frame size is out of bounds");
    s.codec = avcodec_alloc_context3(decoder);
    if (!s.codec || avcodec_parameters_to_context(s.codec, p) < 0)
        return Fail("the decoder cannot be set up");
    s.codec->thread_count = 1;
    if (avcodec_open2(s.codec, decoder, nullptr) < 0) return Fail("the decoder cannot be opened");
    s.timeBase = av_q2d(stream->time_base);
    // The stream counts its duration in its own time base, the container in AV_TIME_BASE units;
    // the container's value is used when the stream has none.
    if (stream->duration > 0) {
        duration = stream->duration * s.timeBase;
    } else if (s.format->duration > 0) {
        duration = static_cast<double>(s.format->duration) / AV_TIME_BASE;
    }

    // Both sides are rounded down to even numbers, and a small source is not enlarged. With
    // maxWidth 480, a 1280x724 source gives width 480 and height 724 * 480 / 1280 = 271, rounded
    // down to 270.
    const int limit = std::max(16, maxWidth);
    width = std::min(p->width, limit) & ~1;
    height = std::max(2, static_cast<int>(static_cast<int64_t>(p->height) * width / p->width) & ~1);
    s.scaler = sws_getContext(p->width, p->height, static_cast<AVPixelFormat>(p->format), width, height,
                              AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    s.frame = av_frame_alloc();
    s.packet = av_packet_alloc();
    if (!s.scaler || !s.frame || !s.packet) return Fail("the scaler cannot be set up");
    pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    return true;
}

bool VideoDecoder::NextFrame() {
    if (!state) return false;
    State& s = *state;
    for (;;) {
        // Asks for a picture before feeding more data, as one may already be waiting in the
        // decoder. EAGAIN means it needs another packet, and a picture may take several.
        const int received = avcodec_receive_frame(s.codec, s.frame);
        if (received == 0) {
            const int64_t pts = s.frame->best_effort_timestamp;
            frameTime = pts == AV_NOPTS_VALUE ? frameTime : pts * s.timeBase;
            // A frame of another size than the stream announced is not drawn.
            if (s.frame->width == s.codec->width && s.frame->height == s.codec->height) Convert();
            return true;
        }
        if (received != AVERROR(EAGAIN)) return false;  // the end, or a broken stream
        if (s.flushed) return false;
        const int read = av_read_frame(s.format, s.packet);
        if (read < 0) {
            // The null packet tells the decoder that no more input comes, so the next passes can
            // collect the pictures it still holds back.
            s.flushed = true;
            avcodec_send_packet(s.codec, nullptr);
            continue;
        }
        if (s.packet->stream_index == s.stream) avcodec_send_packet(s.codec, s.packet);
        av_packet_unref(s.packet);
    }
}

bool VideoDecoder::Rewind() {
    if (!state) return false;
    State& s = *state;
    if (av_seek_frame(s.format, s.stream, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
    // Drops pictures buffered from the old position and ends the draining state, without which the
    // decoder would take no new packets after the end was reached.
    avcodec_flush_buffers(s.codec);
    s.flushed = false;
    frameTime = 0;
    return true;
}

void VideoDecoder::Convert() {
    State& s = *state;
    // Written from the last row up: the texture registry keeps rows bottom to top.
    uint8_t* rows[1] = {pixels.data() + static_cast<size_t>(height - 1) * width * 4};
    // Starting at the last row with a negative stride makes the scaler fill upwards. At 480x270
    // the top row goes to byte 269 * 1920 = 516480, and each following row 1920 bytes earlier.
    const int strides[1] = {-width * 4};
    sws_scale(s.scaler, s.frame->data, s.frame->linesize, 0, s.codec->height, rows, strides);
}

}  // namespace engine
