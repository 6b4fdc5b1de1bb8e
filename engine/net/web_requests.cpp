/*
 * Sends requests and hands them back on the main thread. Send passes a request to either the
 * refused list or the transfer thread; Publish, run by BeginFrame and Drain, collects from both,
 * sets done and lowers inFlight.
 */
#include "engine/net/web_requests.h"

#include "engine/net/transfer_thread.h"
#include "engine/net/url.h"

namespace engine::net {

WebRequests::WebRequests() {
    refused.reserve(8);
    handBack.reserve(8);
}

// Defined here because unique_ptr needs the complete TransferThread to delete it, and the header
// only declares it.
WebRequests::~WebRequests() = default;

WebRequests* WebRequests::Get() {
    World* world = World::Current();
    return world ? world->GetSystem<WebRequests>() : nullptr;
}

void WebRequests::Send(const std::shared_ptr<WebRequest>& request) {
    if (!request || request->sent) return;
    request->sent = true;
    // Counted before the address check, since Publish subtracts refused requests too.
    ++inFlight;
    const AddressCheck check = CheckAddress(request->Url());
    if (!check.allowed) {
        request->Finish(WebRequestResult::ConnectionError, 0, "", "address refused: " + check.reason);
        refused.push_back(request);
        return;
    }
    // The thread starts with the first request: a run that sends nothing has none.
    if (!transfers) transfers = std::make_unique<TransferThread>();
    transfers->Add(request);
}

int WebRequests::InFlight() const {
    return inFlight;
}

bool WebRequests::HandBackWaiting() const {
    return !refused.empty() || (transfers && transfers->HasFinished());
}

bool WebRequests::Drain(double seconds) {
    // Publish runs even after a time-out, so whatever has finished is marked done without waiting
    // for a frame.
    const bool idle = !transfers || transfers->WaitUntilIdle(seconds);
    Publish();
    return idle;
}

void WebRequests::BeginFrame() {
    Publish();
}

void WebRequests::Publish() {
    for (auto& r : refused) {
        r->done = true;
        --inFlight;
    }
    refused.clear();
    if (!transfers || !transfers->HasFinished()) return;
    transfers->TakeFinished(handBack);
    for (auto& r : handBack) {
        r->done = true;
        --inFlight;
    }
    // Drops these references but keeps the capacity for reuse.
    handBack.clear();
}

}  // namespace engine::net
