#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

namespace engine::net {

enum class WebRequestResult {
    InProgress,
    Success,              // a 2xx reply, read whole
    ConnectionError,      // refused address, no connection, time-out, cut transfer, aborted
    ProtocolError,        // the server answered with a status outside 2xx
    DataProcessingError,  // the reply was larger than the request allows
};

const char* WebRequestResultName(WebRequestResult result);

// One HTTP request. Made on the main thread, sent through WebRequests, read
// back on the main thread once IsDone(): its state changes only at the start
// of a frame, so everything in one frame sees the same answer.
class WebRequest {
public:
    enum class Method { Get, Post };

    static std::shared_ptr<WebRequest> Get(std::string url);
    // body is sent as it is (UTF-8 bytes) with the given Content-Type.
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);

    // Limits, set before sending. A request never waits longer than the
    // total time-out and never keeps more than maxResponseBytes of a reply.
    double connectTimeoutSeconds = 5;
    double timeoutSeconds = 15;
    size_t maxResponseBytes = size_t{1} << 20;

    Method GetMethod() const { return method; }
    const std::string& Url() const { return url; }
    const std::string& Body() const { return body; }
    const std::string& ContentType() const { return contentType; }

    bool IsDone() const { return done; }
    bool IsSent() const { return sent; }
    WebRequestResult Result() const { return done ? result : WebRequestResult::InProgress; }
    bool Succeeded() const { return Result() == WebRequestResult::Success; }
    long ResponseCode() const { return responseCode; }
    // The reply's body; "" before the request is done.
    const std::string& Text() const { return text; }
    // Why it failed, without the address's query (safe to log); "" on success.
    const std::string& Error() const { return error; }

    // Ends the transfer early as a ConnectionError; safe from any thread.
    void Abort() { abortRequested = true; }
    bool AbortRequested() const { return abortRequested; }

private:
    friend class WebRequests;
    friend class TransferThread;
    WebRequest(Method method, std::string url, std::string body, std::string contentType);

    void Finish(WebRequestResult r, long code, std::string reply, std::string why);

    Method method;
    std::string url;
    std::string body;
    std::string contentType;

    // Written by the transfer thread before it hands the request back, read on
    // the main thread after the hand-back (under the system's lock).
    WebRequestResult result = WebRequestResult::InProgress;
    long responseCode = 0;
    std::string text;
    std::string error;

    bool sent = false;
    bool done = false;
    std::atomic<bool> abortRequested{false};
};

}  // namespace engine::net
