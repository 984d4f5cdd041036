/*
 * Works out which address a request really comes from. parseAddress turns text into a family and
 * 16 bytes, folding an IPv4-mapped IPv6 address into IPv4. add() stores each network as an address
 * plus a prefix, and contains() compares an address with each one by its first prefix bits.
 * clientAddress() starts from the peer and, while the current address is trusted, steps back
 * through the hops named in Forwarded, or in X-Forwarded-For when Forwarded names none. The
 * network list is filled by add() and only read by the other methods.
 */
#include "http/TrustedProxies.h"

#include <arpa/inet.h>
#include <cstring>
#include <optional>

namespace {

struct Address
{
    int family = 0;
    std::array<unsigned char, 16> bytes{};
};

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// An IPv4-mapped IPv6 address ("::ffff:192.0.2.7") is the IPv4 address it carries.
std::optional<Address> parseAddress(std::string_view text)
{
    const std::string plain(text);
    Address a;
    if (::inet_pton(AF_INET, plain.c_str(), a.bytes.data()) == 1) {
        a.family = AF_INET;
        return a;
    }
    if (::inet_pton(AF_INET6, plain.c_str(), a.bytes.data()) == 1) {
        // These are the first 12 bytes of ::ffff:a.b.c.d; on a match the last four bytes move to
        // the front and the rest are zeroed, so the address compares equal to an IPv4 network
        // entry.
        static const unsigned char mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
        if (std::memcmp(a.bytes.data(), mapped, sizeof mapped) == 0) {
            std::memmove(a.bytes.data(), a.bytes.data() + 12, 4);
            std::memset(a.bytes.data() + 4, 0, 12);
            a.family = AF_INET;
        } else {
            a.family = AF_INET6;
        }
        return a;
    }
    return std::nullopt;
}

std::string textOf(const Address& a)
{
    char text[INET6_ADDRSTRLEN] = {};
    ::inet_ntop(a.family, a.bytes.data(), text, sizeof text);
    return text;
}

// One hop as a header names it: "192.0.2.7", "192.0.2.7:4711", "[2001:db8::1]:4711", "2001:db8::1",
// each perhaps in double quotes.
std::optional<Address> parseHop(std::string_view hop)
{
    hop = trimmed(hop);
    if (hop.size() >= 2 && hop.front() == '"' && hop.back() == '"')
        hop = hop.substr(1, hop.size() - 2);
    if (!hop.empty() && hop.front() == '[') {
        const size_t close = hop.find(']');
        return close == std::string_view::npos ? std::nullopt : parseAddress(hop.substr(1, close - 1));
    }
    const size_t colon = hop.find(':');
    if (colon != std::string_view::npos && hop.find(':', colon + 1) == std::string_view::npos)
        hop = hop.substr(0, colon); // IPv4 with a port
    return parseAddress(hop);
}

// There is always at least one part: "" gives one empty part, and "a,,b" gives "a", "", "b". An
// empty hop then fails to parse and ends the walk.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

// The "for=" values of a Forwarded header, in the header's order (client first).
std::vector<std::string_view> forwardedHops(std::string_view header)
{
    std::vector<std::string_view> hops;
    for (const std::string_view element : split(header, ',')) {
        for (const std::string_view pair : split(element, ';')) {
            const std::string_view p = trimmed(pair);
            // "for=" is matched in any letter case, and the value is kept as written (quotes and
            // port included) for parseHop.
            if (p.size() >= 4 && (p[0] == 'f' || p[0] == 'F') && (p[1] == 'o' || p[1] == 'O') &&
                (p[2] == 'r' || p[2] == 'R') && p[3] == '=')
                hops.push_back(p.substr(4));
        }
    }
    return hops;
}

} // namespace

bool TrustedProxies::add(const QString& addressOrNetwork)
{
    const std::string text = addressOrNetwork.trimmed().toStdString();
    const size_t slash = text.find('/');
    const std::optional<Address> address = parseAddress(text.substr(0, slash));
    if (!address)
        return false;
    const int bits = address->family == AF_INET ? 32 : 128;
    int prefix = bits;
    if (slash != std::string::npos) {
        const std::string digits = text.substr(slash + 1);
        if (digits.empty() || digits.size() > 3 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        prefix = std::stoi(digits);
        if (prefix > bits)
            return false;
    }
    m_networks.push_back({address->family, address->bytes, prefix});
    return true;
}

bool TrustedProxies::contains(std::string_view text) const
{
    const std::optional<Address> address = parseAddress(trimmed(text));
    if (!address)
        return false;
    for (const Network& network : m_networks) {
        if (network.family != address->family)
            continue;
        // Prefix 20 compares two whole bytes, then the top four bits of the third under mask 0xf0.
        // With rest 0, the || stops before bytes[whole] is read, which for prefix 128 would lie
        // past the array.
        const int whole = network.prefix / 8;
        const int rest = network.prefix % 8;
        if (std::memcmp(network.bytes.data(), address->bytes.data(), size_t(whole)) != 0)
            continue;
        const unsigned char mask = static_cast<unsigned char>(0xff << (8 - rest));
        if (rest == 0 || ((network.bytes[size_t(whole)] ^ address->bytes[size_t(whole)]) & mask) == 0)
            return true;
    }
    return false;
}

std::string TrustedProxies::clientAddress(std::string_view peer, std::string_view forwarded,
                                          std::string_view forwardedFor) const
{
    const std::optional<Address> peerAddress = parseAddress(peer);
    std::string current = peerAddress ? textOf(*peerAddress) : std::string(peer);
    if (!contains(current))
        return current;
    std::vector<std::string_view> hops = forwardedHops(forwarded);
    if (hops.empty() && !trimmed(forwardedFor).empty())
        hops = split(forwardedFor, ',');
    for (auto hop = hops.rbegin(); hop != hops.rend(); ++hop) {
        const std::optional<Address> address = parseHop(*hop);
        if (!address)
            return current;
        current = textOf(*address);
        if (!contains(current))
            return current;
    }
    return current;
}
