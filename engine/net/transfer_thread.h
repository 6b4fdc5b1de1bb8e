#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/web_request.h"

namespace engine::net {

// The thread that moves the bytes: every added request becomes a libcurl
// transfer on one multi handle; a finished one waits in a list until the main
// thread takes it. Nothing here runs game code.
class TransferThread {
public:
    TransferThread();
    // Aborts whatever is still running; those requests never finish.
    ~TransferThread();
    TransferThread(const TransferThread&) = delete;
    TransferThread& operator=(const TransferThread&) = delete;

    void Add(std::shared_ptr<WebRequest> request);
    // Swaps the finished requests into out (which is cleared first).
    void TakeFinished(std::vector<std::shared_ptr<WebRequest>>& out);
    bool HasFinished() const;
    // Blocks until every added request has finished or `seconds` went by.
    bool WaitUntilIdle(double seconds);

private:
    struct Transfer;
    void Run();
    void StartQueued();
    void Complete(Transfer& transfer, int curlCode);

    void* multi = nullptr;  // CURLM*
    std::thread thread;
    mutable std::mutex mutex;
    std::condition_variable idle;
    std::vector<std::shared_ptr<WebRequest>> queued;    // under mutex
    std::vector<std::shared_ptr<WebRequest>> finished;  // under mutex
    int unfinished = 0;                                 // under mutex
    bool stopping = false;                              // under mutex
    std::vector<std::unique_ptr<Transfer>> running;     // transfer thread only
};

}  // namespace engine::net
