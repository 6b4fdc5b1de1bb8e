/*
 * Encodes pictures drawn by a callback into an MP4 file with MPEG-4 video. WriteVideo sets up
 * container, encoder and scaler, then for each frame number has draw fill an RGBA buffer, converts
 * it to YUV 4:2:0, sends it to the encoder and drains the finished packets into the file. The
 * order is fixed: the header comes before any packet, and the encoder is flushed before the
 * trailer. Output owns the FFmpeg objects and frees them on every return, early ones included.
 */
#include "engine/video/video_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace engine {

namespace {

struct Output {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    AVStream* stream = nullptr;

    ~Output() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        if (format) {
            // Closed here because avformat_free_context does not close the file.
            if (format->pb) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    // Moves every packet the encoder has ready into the file.
    bool Drain() {
        for (;;) {
            const int r = avcodec_receive_packet(codec, packet);
            // EAGAIN means the encoder wants another frame first, and EOF that it is empty after
            // the flush; neither is an error.
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
            if (r < 0) return false;
            // One frame long: the file's length then covers the last frame too.
            if (packet->duration == 0) packet->duration = 1;
            // Converts from frame counts to the stream's time base, which writing the header may
            // have changed. At 30 fps and a stream base of 1/15360, timestamp 3 becomes 3 * 512 =
            // 1536. The duration above is in frames, so it must be set before this.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (av_interleaved_write_frame(format, packet) < 0) return false;
        }
    }
};

bool Failed(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

}  // namespace

bool WriteVideo(const std::string& path, int width, int height, int fps, int frameCount,
                const std::function<void(int, std::vector<uint8_t>&)>& draw, std::string* error) {
    // YUV 4:2:0 stores colour at half the width and height, so 640x360 has colour planes of
    // 320x180; odd sizes would not divide evenly.
    if (width <= 0 || height <= 0 || width % 2 || height % 2 || fps <= 0)
        return Failed(error, "the frame size must be even and the rate positive");
    Output out;
    if (avformat_alloc_output_context2(&out.format, nullptr, "mp4", path.c_str()) < 0 || !out.format)
        return Failed(error, "no MP4 writer");
    out.format->flags |= AVFMT_FLAG_BITEXACT;
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!encoder) return Failed(error, "no MPEG-4 encoder");
    out.stream = avformat_new_stream(out.format, nullptr);
    out.codec = avcodec_alloc_context3(encoder);
    if (!out.stream || !out.codec) return Failed(error, "out of memory");
    AVCodecContext& c = *out.codec;
    c.width = width;
    c.height = height;
    c.time_base = AVRational{1, fps};
    c.framerate = AVRational{fps, 1};
    c.pix_fmt = AV_PIX_FMT_YUV420P;
    c.bit_rate = 600'000;
    // At most one second between key frames, which are the points a player can seek to.
    c.gop_size = fps;
    c.max_b_frames = 0;
    c.thread_count = 1;
    c.flags |= AV_CODEC_FLAG_BITEXACT;
    // Must be set before the encoder is opened: its headers then go into the codec's extradata,
    // which the call below copies into the stream description.
    if (out.format->oformat->flags & AVFMT_GLOBALHEADER) c.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(out.codec, encoder, nullptr) < 0) return Failed(error, "the encoder cannot be opened");
    if (avcodec_parameters_from_context(out.stream->codecpar, out.codec) < 0)
        return Failed(error, "the stream cannot be described");
    out.stream->time_base = c.time_base;
    if (avio_open(&out.format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0)
        return Failed(error, "cannot write the file");
    if (avformat_write_header(out.format, nullptr) < 0) return Failed(error, "cannot write the header");

    out.frame = av_frame_alloc();
    out.packet = av_packet_alloc();
    out.scaler = sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, AV_PIX_FMT_YUV420P,
                                SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!out.frame || !out.packet || !out.scaler) return Failed(error, "out of memory");
    out.frame->format = c.pix_fmt;
    out.frame->width = width;
    out.frame->height = height;
    if (av_frame_get_buffer(out.frame, 0) < 0) return Failed(error, "out of memory");

    // One buffer serves all frames, so pixels that draw leaves untouched keep their values from
    // the frame before. Rows run top to bottom.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int i = 0; i < frameCount; ++i) {
        draw(i, rgba);
        // The encoder may still hold a reference to the last frame's data; this gives the frame
        // its own buffer in that case.
        if (av_frame_make_writable(out.frame) < 0) return Failed(error, "the frame cannot be written");
        const uint8_t* src[1] = {rgba.data()};
        const int stride[1] = {width * 4};
        sws_scale(out.scaler, src, stride, 0, height, out.frame->data, out.frame->linesize);
        // Counted in units of 1/fps, so at 30 fps frame 45 plays at 1.5 seconds.
        out.frame->pts = i;
        if (avcodec_send_frame(out.codec, out.frame) < 0 || !out.Drain())
            return Failed(error, "encoding failed");
    }
    // A null frame ends the input, and Drain then writes the packets the encoder was still
    // holding.
    if (avcodec_send_frame(out.codec, nullptr) < 0 || !out.Drain()) return Failed(error, "encoding failed");
    if (av_write_trailer(out.format) < 0) return Failed(error, "cannot finish the file");
    return true;
}

}  // namespace engine
