#pragma once

#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/net/web_request.h"

namespace engine::net {

// The engine's web requests. Transfers run on one worker thread (libcurl's
// multi interface), so sending never blocks the frame; finished requests
// become IsDone() at the start of the next frame, on the main thread.
class WebRequests : public EngineSystem {
public:
    WebRequests();
    ~WebRequests() override;

    // The current world's system, or null.
    static WebRequests* Get();

    // Starts the transfer. An address that CheckAddress refuses is not sent:
    // the request ends as a ConnectionError at the next frame. Sending a
    // request twice does nothing.
    void Send(const std::shared_ptr<WebRequest>& request);

    // Requests sent and not yet handed back to the main thread.
    int InFlight() const;
    // Whether a request has ended (its transfer on the worker thread, or its
    // address refused) and waits for the next frame to hand it back.
    bool HandBackWaiting() const;
    // Waits (blocking) until nothing is in flight or `seconds` went by; true
    // when everything finished. For quitting, so the last posts still leave.
    bool Drain(double seconds);

    // Hands finished transfers back to the main thread.
    void BeginFrame() override;

private:
    void Publish();

    std::unique_ptr<class TransferThread> transfers;
    std::vector<std::shared_ptr<WebRequest>> refused;   // main thread only
    std::vector<std::shared_ptr<WebRequest>> handBack;  // main thread only, reused
    int inFlight = 0;                                   // main thread only
};

}  // namespace engine::net
