#pragma once

#include <QString>
#include <array>
#include <string>
#include <string_view>
#include <vector>

// The proxies (addresses or networks, IPv4 or IPv6) whose word about the client is believed. A
// request from one of them names its client in "Forwarded" (RFC 7239) or "X-Forwarded-For"; from
// any other peer those headers are anybody's claim and the peer itself is the client. The sign-in
// throttles count the client found here.
class TrustedProxies
{
public:
    // "192.0.2.7", "10.0.0.0/8", "::1", "2001:db8::/32"; false when it is none of these.
    bool add(const QString& addressOrNetwork);
    bool isEmpty() const { return m_networks.empty(); }
    bool contains(std::string_view address) const;

    // The client's address: the peer unless it is trusted; then, walking the forwarded chain from
    // the nearest hop outwards, the first address that is not trusted (the farthest one when all
    // are). A hop that names no address ("unknown", an obfuscated name) ends the walk at the proxy
    // that reported it. `forwarded` and `forwardedFor` are the headers' values ("" when absent);
    // "Forwarded" is read when it names any hop. Addresses come back in their plain text form.
    std::string clientAddress(std::string_view peer, std::string_view forwarded,
                              std::string_view forwardedFor) const;

private:
    struct Network
    {
        int family = 0; // AF_INET or AF_INET6
        std::array<unsigned char, 16> bytes{};
        int prefix = 0;
    };
    std::vector<Network> m_networks;
};
