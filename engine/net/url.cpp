#include "engine/net/url.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace engine::net {

namespace {

bool IsUnreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

struct UrlHandleDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct CurlTextDeleter {
    void operator()(char* s) const { curl_free(s); }
};
using CurlText = std::unique_ptr<char, CurlTextDeleter>;

CurlText Part(CURLU* url, CURLUPart part) {
    char* out = nullptr;
    if (curl_url_get(url, part, &out, 0) != CURLUE_OK) return nullptr;
    return CurlText(out);
}

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

std::string UrlEncode(std::string_view value) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (char ch : value) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(HEX[c >> 4]);
            out.push_back(HEX[c & 15]);
        }
    }
    return out;
}

bool IsLoopbackHost(std::string_view rawHost) {
    const std::string host = Lower(rawHost);
    if (host == "localhost" || host == "[::1]" || host == "::1") return true;
    // 127.0.0.0/8 written as a dotted quad.
    if (host.rfind("127.", 0) != 0) return false;
    int dots = 0;
    for (char c : host) {
        if (c == '.') {
            ++dots;
        } else if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return dots == 3;
}

AddressCheck CheckAddress(std::string_view url) {
    AddressCheck check;
    std::unique_ptr<CURLU, UrlHandleDeleter> handle(curl_url());
    if (!handle) {
        check.reason = "the address could not be read";
        return check;
    }
    const std::string text(url);
    // No guessing of a missing scheme: "example.com/v6" is not an address.
    if (curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
        check.reason = "not an absolute http(s) address";
        return check;
    }
    CurlText scheme = Part(handle.get(), CURLUPART_SCHEME);
    CurlText host = Part(handle.get(), CURLUPART_HOST);
    if (!scheme || !host || !*host) {
        check.reason = "not an absolute http(s) address";
        return check;
    }
    if (Part(handle.get(), CURLUPART_USER) || Part(handle.get(), CURLUPART_PASSWORD)) {
        check.reason = "an address with a user name or password is refused";
        return check;
    }
    const std::string s = Lower(scheme.get());
    if (s == "https") {
        check.allowed = true;
    } else if (s == "http") {
        check.allowed = IsLoopbackHost(host.get());
        if (!check.allowed) check.reason = "plain http is allowed only to the loopback address";
    } else {
        check.reason = "the scheme " + s + " is refused";
    }
    return check;
}

std::string WithoutQuery(std::string_view url) {
    const size_t cut = url.find_first_of("?#");
    std::string out(cut == std::string_view::npos ? url : url.substr(0, cut));
    // "scheme://user:password@host/..." keeps "scheme://host/...".
    const size_t scheme = out.find("://");
    const size_t authority = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t path = out.find('/', authority);
    const size_t at = out.rfind('@', path == std::string::npos ? std::string::npos : path);
    if (at != std::string::npos && at >= authority) out.erase(authority, at + 1 - authority);
    return out;
}

}  // namespace engine::net
