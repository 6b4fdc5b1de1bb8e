/*
 * Builds HTTP requests and records how they ended. Get and Post hand out shared requests, and
 * Finish stores an outcome that Result() withholds until WebRequests marks the request done.
 */
#include "engine/net/web_request.h"

#include <utility>

namespace engine::net {

const char* WebRequestResultName(WebRequestResult result) {
    switch (result) {
        case WebRequestResult::InProgress:
            return "InProgress";
        case WebRequestResult::Success:
            return "Success";
        case WebRequestResult::ConnectionError:
            return "ConnectionError";
        case WebRequestResult::ProtocolError:
            return "ProtocolError";
        case WebRequestResult::DataProcessingError:
            return "DataProcessingError";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

WebRequest::WebRequest(Method method, std::string url, std::string body, std::string contentType)
    : method(method), url(std::move(url)), body(std::move(body)), contentType(std::move(contentType)) {}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    // make_shared could not reach the private constructor, hence the plain new.
    return std::shared_ptr<WebRequest>(new WebRequest(Method::Get, std::move(url), "", ""));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    return std::shared_ptr<WebRequest>(
        new WebRequest(Method::Post, std::move(url), std::move(body), std::move(contentType)));
}

// Leaves done alone: after a Success with code 200, Result() still says InProgress until
// WebRequests::Publish sets the flag.
void WebRequest::Finish(WebRequestResult r, long code, std::string reply, std::string why) {
    result = r;
    responseCode = code;
    text = std::move(reply);
    error = std::move(why);
}

}  // namespace engine::net
