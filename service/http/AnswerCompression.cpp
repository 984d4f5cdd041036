/*
 * Picks and applies the Content-Encoding of an answer. choose() reads Accept-Encoding and the body
 * size. encode() runs Brotli or gzip into a buffer sized to the encoder's worst-case bound, and
 * name() gives the header value. Encoder failures come back as nullopt.
 */
#include "http/AnswerCompression.h"

#include <QByteArrayList>
#include <brotli/encode.h>
#include <zlib.h>

namespace AnswerCompression {

namespace {

// Whether the Accept-Encoding list takes `coding` with a q above 0.
bool accepts(std::string_view acceptEncoding, const QByteArray& coding)
{
    const QByteArray header(acceptEncoding.data(), qsizetype(acceptEncoding.size()));
    // Only the first item naming the coding decides; a wildcard "*" is never matched.
    for (const QByteArray& item : header.split(',')) {
        const QByteArrayList parts = item.split(';');
        if (parts.first().trimmed().toLower() != coding)
            continue;
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const QByteArray parameter = parts.at(i).trimmed().toLower();
            if (parameter.startsWith("q=")) {
                bool ok = false;
                const double q = parameter.mid(2).toDouble(&ok);
                // The first q parameter decides: "gzip;q=0" refuses, "gzip;q=0.5" accepts, and a q
                // that cannot be read refuses.
                return ok && q > 0;
            }
        }
        // An item with no q parameter accepts the coding.
        return true;
    }
    return false;
}

std::optional<QByteArray> gzip(const QByteArray& data)
{
    z_stream stream{};
    // 15 + 16: the largest window with a gzip wrapper.
    if (deflateInit2(&stream, GzipLevel, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    // deflateBound gives the largest possible output for this input, so a single deflate call with
    // Z_FINISH is expected to end the stream.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int rc = deflate(&stream, Z_FINISH);
    // total_out is the compressed length; the buffer sized to the bound is cut down to it.
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    if (rc != Z_STREAM_END)
        return std::nullopt;
    return out;
}

} // namespace

Coding choose(std::string_view acceptEncoding, qsizetype bodySize, bool peerOnThisMachine)
{
    // Size is checked first, so a small body goes out plain even when the client takes br.
    if (bodySize < MinBytes || peerOnThisMachine)
        return Coding::Identity;
    // Brotli is chosen over gzip whenever both are accepted, whatever their q values.
    if (accepts(acceptEncoding, "br"))
        return Coding::Brotli;
    if (accepts(acceptEncoding, "gzip"))
        return Coding::Gzip;
    return Coding::Identity;
}

std::optional<QByteArray> brotli(const QByteArray& body, int quality)
{
    size_t size = BrotliEncoderMaxCompressedSize(size_t(body.size()));
    // A zero bound means the input is too large for the encoder.
    if (size == 0)
        return std::nullopt;
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    // size goes in as the buffer's capacity and comes back as the number of bytes written.
    if (!BrotliEncoderCompress(quality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT, size_t(body.size()),
                               reinterpret_cast<const uint8_t*>(body.constData()), &size,
                               reinterpret_cast<uint8_t*>(out.data())))
        return std::nullopt;
    out.resize(qsizetype(size));
    return out;
}

std::optional<QByteArray> encode(Coding coding, const QByteArray& body)
{
    switch (coding) {
    case Coding::Brotli:
        return brotli(body, BrotliQuality);
    case Coding::Gzip:
        return gzip(body);
    case Coding::Identity:
        break;
    }
    return body;
}

const char* name(Coding coding)
{
    switch (coding) {
    case Coding::Brotli:
        return "br";
    case Coding::Gzip:
        return "gzip";
    case Coding::Identity:
        break;
    }
    return "identity";
}

} // namespace AnswerCompression
