#include "engine/net/transfer_thread.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>

namespace engine::net {

namespace {

void GlobalInit() {
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}

long Milliseconds(double seconds) {
    return seconds > 0 ? static_cast<long>(seconds * 1000 + 0.5) : 0;
}

}  // namespace

struct TransferThread::Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string reply;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }

    static size_t OnData(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        if (t->reply.size() + n > t->request->maxResponseBytes) {
            t->tooLarge = true;
            return 0;  // libcurl ends the transfer with a write error
        }
        t->reply.append(data, n);
        return n;
    }

    static int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        auto* t = static_cast<Transfer*>(user);
        return t->request->AbortRequested() ? 1 : 0;
    }
};

TransferThread::TransferThread() {
    GlobalInit();
    multi = curl_multi_init();
    thread = std::thread([this] { Run(); });
}

TransferThread::~TransferThread() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi));
    thread.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi));
}

void TransferThread::Add(std::shared_ptr<WebRequest> request) {
    {
        std::lock_guard lock(mutex);
        queued.push_back(std::move(request));
        ++unfinished;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi));
}

void TransferThread::TakeFinished(std::vector<std::shared_ptr<WebRequest>>& out) {
    out.clear();
    std::lock_guard lock(mutex);
    out.swap(finished);
}

bool TransferThread::HasFinished() const {
    std::lock_guard lock(mutex);
    return !finished.empty();
}

bool TransferThread::WaitUntilIdle(double seconds) {
    std::unique_lock lock(mutex);
    return idle.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return unfinished == 0; });
}

void TransferThread::StartQueued() {
    std::vector<std::shared_ptr<WebRequest>> batch;
    {
        std::lock_guard lock(mutex);
        batch.swap(queued);
    }
    for (auto& request : batch) {
        auto t = std::make_unique<Transfer>();
        t->request = std::move(request);
        t->easy = curl_easy_init();
        if (!t->easy) {
            Complete(*t, CURLE_FAILED_INIT);
            continue;
        }
        const WebRequest& r = *t->request;
        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, r.Url().c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // A developer's proxy settings must not send loopback traffic elsewhere.
        curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        curl_easy_setopt(e, CURLOPT_USERAGENT, "ropeslide");
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(r.connectTimeoutSeconds));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(r.timeoutSeconds));
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxResponseBytes));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnData);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        if (r.GetMethod() == WebRequest::Method::Post) {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.Body().data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.Body().size()));
            if (!r.ContentType().empty()) {
                t->headers = curl_slist_append(t->headers, ("Content-Type: " + r.ContentType()).c_str());
            }
            // No "Expect: 100-continue" round trip for a small body.
            t->headers = curl_slist_append(t->headers, "Expect:");
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
        }
        curl_multi_add_handle(static_cast<CURLM*>(multi), e);
        running.push_back(std::move(t));
    }
}

void TransferThread::Complete(Transfer& t, int curlCode) {
    const auto code = static_cast<CURLcode>(curlCode);
    long status = 0;
    if (t.easy) curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    WebRequestResult result = WebRequestResult::Success;
    std::string why;
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result = WebRequestResult::DataProcessingError;
        why = "the reply is larger than " + std::to_string(t.request->maxResponseBytes) + " bytes";
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        result = WebRequestResult::ConnectionError;
        why = "aborted";
    } else if (code != CURLE_OK) {
        result = WebRequestResult::ConnectionError;
        why = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
    } else if (status < 200 || status > 299) {
        result = WebRequestResult::ProtocolError;
        why = "HTTP " + std::to_string(status);
    }
    t.request->Finish(result, status, std::move(t.reply), std::move(why));
    {
        std::lock_guard lock(mutex);
        finished.push_back(std::move(t.request));
        --unfinished;
    }
    idle.notify_all();
}

void TransferThread::Run() {
    CURLM* m = static_cast<CURLM*>(multi);
    for (;;) {
        {
            std::lock_guard lock(mutex);
            if (stopping) break;
        }
        StartQueued();
        int active = 0;
        curl_multi_perform(m, &active);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            const CURLcode code = msg->data.result;
            auto it = std::find_if(running.begin(), running.end(),
                                   [easy](const auto& t) { return t->easy == easy; });
            if (it == running.end()) continue;
            curl_multi_remove_handle(m, easy);
            Complete(**it, code);
            running.erase(it);
        }
        // Woken early by Add and by the destructor.
        curl_multi_poll(m, nullptr, 0, running.empty() ? 1000 : 50, nullptr);
    }
    for (auto& t : running)
        curl_multi_remove_handle(m, t->easy);
    running.clear();
}

}  // namespace engine::net
