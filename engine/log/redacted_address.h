#pragma once
// Addresses as logs, traces and analytics may show them: an address from configuration may carry a secret in
// its user part ("user:password@") or its query ("?sig=..."), so both are masked wherever an address is
// written down.

#include <string>
#include <string_view>

namespace engine {

/// `url` with its user part, query and fragment masked: "https://***@host:8080/path?***#***". The scheme,
/// host, port and path stay, so a reader still knows which address it was.
std::string RedactedAddress(std::string_view url);

/// `text` with every http or https address in it redacted as RedactedAddress does, the words around them
/// kept. An address runs to the first space, quote, bracket, ';' or ',' or to the start of another address.
std::string RedactAddresses(std::string_view text);

}  // namespace engine
