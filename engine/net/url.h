#pragma once

#include <string>
#include <string_view>

namespace engine::net {

// Percent-encodes everything but the unreserved characters (letters, digits,
// "-", ".", "_", "~"), so a value can stand in a query string as it is.
std::string UrlEncode(std::string_view value);

// Whether a request may go to an address: https anywhere, plain http only to
// the loopback address (a developer's own machine), nothing else. Addresses
// carrying a user name or password are refused too.
struct AddressCheck {
    bool allowed = false;
    std::string reason;  // why not, safe to log (it holds no query)
};
AddressCheck CheckAddress(std::string_view url);

bool IsLoopbackHost(std::string_view host);

// The address without its query and fragment, and without any user name or
// password before its host, for log lines: identifiers travel in the query,
// and neither they nor a password may reach the log.
std::string WithoutQuery(std::string_view url);

}  // namespace engine::net
