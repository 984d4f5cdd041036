#pragma once

#include <QByteArray>
#include <optional>
#include <string_view>

// How the service compresses its answers. The HTTP library would compress every text answer
// with Brotli at quality 11 (about 14 s of one core for a 2.4 MB packet); the service never lets
// it, and compresses itself at a fast level instead.
namespace AnswerCompression {

enum class Coding { Identity, Brotli, Gzip };

// Bodies below this size go out as they are: compressing them gains less than a packet.
constexpr qsizetype MinBytes = 1024;
constexpr int BrotliQuality = 5;
constexpr int GzipLevel = 6;

// The coding of an answer of `bodySize` bytes to a client that sent `acceptEncoding`: Brotli when
// it takes "br", else gzip when it takes "gzip" (a q of 0 refuses a coding), nothing for a small
// body or a client on this machine, where the bytes cost less than the work. A proxy on this
// machine that forwards a request (Forwarded, X-Forwarded-For) is not such a client.
Coding choose(std::string_view acceptEncoding, qsizetype bodySize, bool peerOnThisMachine);

// The body in `coding` ("Content-Encoding" value in `name`); nullopt when the encoder failed.
std::optional<QByteArray> encode(Coding coding, const QByteArray& body);
const char* name(Coding coding);

// Brotli at any quality, for comparing with the library's default.
std::optional<QByteArray> brotli(const QByteArray& body, int quality);

} // namespace AnswerCompression
