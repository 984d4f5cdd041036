/*
 * Accepts TCP connections, plain or TLS, reads each HTTP/1.0 or 1.1 request with its own strict
 * parser, and hands it to the processor as one complete, re-framed request through an
 * httplib::Stream. run() polls the listening socket and an eventfd that stop() and reloadTlsSoon()
 * write to. Each admitted connection gets a detached thread that runs serve() and then release().
 * serve() reads through a Transport into a Reader, parses the head, collects a Content-Length or
 * chunked body, and loops for keep-alive. Connection counts are shared under m_mutex and the TLS
 * context under m_tlsMutex. bind(), and useTls() if wanted, come before run().
 */
#include "http/FrontDoor.h"

#include "util/Errors.h"

#include <QFile>
#include <QString>
#include <QTextStream>
#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <httplib.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <optional>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Lines of the head: the library refuses longer ones, so the front does too.
constexpr size_t MaxLineBytes = 8192;
// The number of answer bytes RequestStream gathers before sending them; a smaller answer leaves in
// one write when serve() calls flush() after the processor returns.
constexpr size_t OutputFlushBytes = 64 * 1024;

// Waits until fd is ready for `events` or the deadline passes: > 0 ready, 0 timed out, < 0 error.
int waitFor(int fd, short events, Clock::time_point deadline)
{
    // The remaining time is worked out again on every pass, so EINTR and capped waits never
    // stretch the overall deadline.
    for (;;) {
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return 0;
        pollfd p{fd, events, 0};
        // The cap keeps the millisecond count inside an int. A deadline 90 s away becomes a 60 s
        // poll, a zero result, and then a 30 s poll.
        const int rc = ::poll(&p, 1, int(std::min<long long>(left, 60000)));
        if (rc < 0 && errno == EINTR)
            continue;
        if (rc == 0)
            continue; // the loop checks the deadline again
        return rc;
    }
}

// These codes are negative so they stay apart from recv's 0, which means the peer ended the
// stream.
enum : ssize_t { ReadTimedOut = -2, ReadFailed = -1 };

// A nonblocking socket seen as a byte stream with deadlines. It never closes m_fd; release() does
// that after serve() returns.
class Transport
{
public:
    explicit Transport(int fd) : m_fd(fd) {}
    virtual ~Transport() = default;
    // Bytes read (> 0), 0 at the peer's end, ReadFailed or ReadTimedOut.
    virtual ssize_t readSome(char* buffer, size_t size, Clock::time_point deadline) = 0;
    // False when the peer took nothing for `stall` or the connection broke.
    virtual bool writeAll(const char* data, size_t size, milliseconds stall) = 0;
    // Called once as a connection ends; a plain socket has nothing to send.
    virtual void finish() {}
    int fd() const { return m_fd; }

protected:
    int m_fd;
};

class PlainTransport final : public Transport
{
public:
    using Transport::Transport;

    // Tries recv first and waits only when the socket has nothing, so bytes already queued come
    // back without a poll.
    ssize_t readSome(char* buffer, size_t size, Clock::time_point deadline) override
    {
        for (;;) {
            const ssize_t n = ::recv(m_fd, buffer, size, 0);
            if (n >= 0)
                return n;
            if (errno == EINTR)
                continue;
            // Any other errno, such as a reset, is a failure rather than a timeout.
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                return ReadFailed;
            const int ready = waitFor(m_fd, POLLIN, deadline);
            if (ready == 0)
                return ReadTimedOut;
            if (ready < 0)
                return ReadFailed;
        }
    }

    // The stall bound restarts at each wait, so a peer that keeps taking a little at a time can
    // keep this loop going longer than `stall` in total.
    bool writeAll(const char* data, size_t size, milliseconds stall) override
    {
        while (size > 0) {
            // MSG_NOSIGNAL turns a vanished peer into an EPIPE error here instead of a signal.
            const ssize_t n = ::send(m_fd, data, size, MSG_NOSIGNAL);
            if (n > 0) {
                data += n;
                size -= size_t(n);
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            // A send that returns 0 falls through to the wait, the same as EAGAIN.
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                return false;
            if (waitFor(m_fd, POLLOUT, Clock::now() + stall) <= 0)
                return false;
        }
        return true;
    }
};

// Runs TLS over the same nonblocking fd. When SSL_new fails, m_ssl stays null and handshake()
// returns false, so serve() never reads or writes through it.
class TlsTransport final : public Transport
{
public:
    TlsTransport(int fd, SSL_CTX* context) : Transport(fd), m_ssl(SSL_new(context))
    {
        if (m_ssl) {
            SSL_set_fd(m_ssl, fd);
            // Lets a retried SSL_write be handed a buffer at a different address than the call
            // that asked for the retry.
            SSL_set_mode(m_ssl, SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
        }
    }
    ~TlsTransport() override { SSL_free(m_ssl); }

    // Repeats SSL_accept, waiting for whichever direction OpenSSL needs, until it completes,
    // fails, or the deadline passes.
    bool handshake(Clock::time_point deadline)
    {
        if (!m_ssl)
            return false;
        for (;;) {
            const int rc = SSL_accept(m_ssl);
            if (rc == 1)
                return true;
            if (!waitForSsl(SSL_get_error(m_ssl, rc), deadline))
                return false;
        }
    }

    ssize_t readSome(char* buffer, size_t size, Clock::time_point deadline) override
    {
        for (;;) {
            // SSL_read takes an int, so a request is clamped to 1 GiB; the Reader never asks for
            // more than 16 KiB.
            const int n = SSL_read(m_ssl, buffer, int(std::min<size_t>(size, 1 << 30)));
            if (n > 0)
                return n;
            const int error = SSL_get_error(m_ssl, n);
            // A close notification from the peer reads as the end of the stream, like recv
            // returning 0.
            if (error == SSL_ERROR_ZERO_RETURN)
                return 0;
            if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE)
                return ReadFailed;
            if (!waitForSsl(error, deadline))
                return Clock::now() >= deadline ? ReadTimedOut : ReadFailed;
        }
    }

    bool writeAll(const char* data, size_t size, milliseconds stall) override
    {
        while (size > 0) {
            const int n = SSL_write(m_ssl, data, int(std::min<size_t>(size, 1 << 30)));
            if (n > 0) {
                data += n;
                size -= size_t(n);
                continue;
            }
            // Each retry gets a fresh stall window, as in PlainTransport::writeAll; any error
            // other than WANT_READ or WANT_WRITE ends the write.
            if (!waitForSsl(SSL_get_error(m_ssl, n), Clock::now() + stall))
                return false;
        }
        return true;
    }

    // Sends the TLS close notification without waiting for the peer's; serve() then shuts the
    // socket for writing.
    void finish() override { SSL_shutdown(m_ssl); }

private:
    // Empties the error queue first so stale entries do not affect later SSL_get_error results or
    // openSslReason(). Any error other than WANT_READ or WANT_WRITE ends the operation.
    bool waitForSsl(int error, Clock::time_point deadline)
    {
        ERR_clear_error();
        if (error == SSL_ERROR_WANT_READ)
            return waitFor(m_fd, POLLIN, deadline) > 0;
        if (error == SSL_ERROR_WANT_WRITE)
            return waitFor(m_fd, POLLOUT, deadline) > 0;
        return false;
    }

    // Owned by this object; SSL_free in the destructor accepts a null pointer.
    SSL* m_ssl;
};

// Bytes read from a connection and not yet used; requests are taken from its front.
class Reader
{
public:
    // Closed is the peer's end of stream, TimedOut is the deadline passing, and Failed is any
    // other read error.
    enum class Got { Ok, Closed, TimedOut, Failed };

    explicit Reader(Transport& transport) : m_transport(transport) {}

    Got more(Clock::time_point deadline)
    {
        // Drops consumed bytes once they make up at least half the buffer, so a long keep-alive
        // connection does not grow it without end. With 10000 bytes held and 6000 consumed, the
        // first 6000 are erased and m_pos returns to 0.
        if (m_pos > 0 && m_pos >= m_buffer.size() / 2) {
            m_buffer.erase(0, m_pos);
            m_pos = 0;
        }
        char chunk[16384];
        const ssize_t n = m_transport.readSome(chunk, sizeof chunk, deadline);
        if (n > 0) {
            m_buffer.append(chunk, size_t(n));
            return Got::Ok;
        }
        if (n == 0)
            return Got::Closed;
        return n == ReadTimedOut ? Got::TimedOut : Got::Failed;
    }

    size_t available() const { return m_buffer.size() - m_pos; }
    std::string_view view() const { return std::string_view(m_buffer).substr(m_pos); }
    // The caller must not pass more than available(); nothing here checks it.
    void consume(size_t n) { m_pos += n; }
    // Copies n bytes from the front. serve() calls it only after waiting until available() covers
    // n.
    std::string take(size_t n)
    {
        std::string result = m_buffer.substr(m_pos, n);
        m_pos += n;
        return result;
    }

private:
    Transport& m_transport;
    std::string m_buffer;
    // The offset of the first unconsumed byte in m_buffer.
    size_t m_pos = 0;
};

// One whole request for the library to read, and the connection its answer goes to.
class RequestStream final : public httplib::Stream
{
public:
    // The request is already whole and framed by Content-Length, so read() never touches the
    // socket.
    RequestStream(std::string request, Transport& transport, milliseconds stall, std::string remoteIp,
                  int remotePort, std::string localIp, int localPort)
        : m_in(std::move(request)), m_transport(transport), m_stall(stall), m_remoteIp(std::move(remoteIp)),
          m_remotePort(remotePort), m_localIp(std::move(localIp)), m_localPort(localPort)
    {
    }

    using httplib::Stream::write;

    bool is_readable() const override { return m_pos < m_in.size(); }
    bool is_writable() const override { return !m_failed; }

    ssize_t read(char* ptr, size_t size) override
    {
        // Returns 0 once the request is used up and never blocks.
        const size_t n = std::min(size, m_in.size() - m_pos);
        std::memcpy(ptr, m_in.data() + m_pos, n);
        m_pos += n;
        return ssize_t(n);
    }

    // Answer bytes collect in m_out and go out in batches of at least OutputFlushBytes. Once a
    // send fails, every later write returns -1.
    ssize_t write(const char* ptr, size_t size) override
    {
        if (m_failed)
            return -1;
        m_out.append(ptr, size);
        if (m_out.size() >= OutputFlushBytes && !flush())
            return -1;
        return ssize_t(size);
    }

    // Clears m_out even after a failure, so a dead connection does not hold the answer. m_failed
    // stays set, so later flushes report false.
    bool flush()
    {
        if (!m_failed && !m_out.empty() && !m_transport.writeAll(m_out.data(), m_out.size(), m_stall))
            m_failed = true;
        m_out.clear();
        return !m_failed;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override
    {
        ip = m_remoteIp;
        port = m_remotePort;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override
    {
        ip = m_localIp;
        port = m_localPort;
    }
    // Returns the real descriptor, although reads and writes here never use it directly.
    socket_t socket() const override { return m_transport.fd(); }

private:
    std::string m_in;
    size_t m_pos = 0;
    std::string m_out;
    Transport& m_transport;
    milliseconds m_stall;
    // Set by the first failed send and never cleared.
    bool m_failed = false;
    std::string m_remoteIp;
    int m_remotePort;
    std::string m_localIp;
    int m_localPort;
};

// Each byte goes through unsigned char, because passing a negative char to tolower is undefined.
std::string lower(std::string_view s)
{
    std::string result(s);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return result;
}

// Removes only spaces and tabs, the whitespace allowed around field values.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Letters, digits and the fifteen listed symbols count as token characters.
bool isTokenChar(unsigned char c)
{
    return std::isalnum(c) || std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

bool isToken(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return isTokenChar(c); });
}

// Tab passes, and so does every byte from 0x20 upward except DEL, which includes bytes of 0x80 and
// above. CR, LF and the other controls fail.
bool isFieldValue(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u == '\t' || (u >= 0x20 && u != 0x7f);
    });
}

// The comma-separated items of a header value, lower case and trimmed.
std::vector<std::string> items(std::string_view value)
{
    std::vector<std::string> result;
    size_t start = 0;
    // For "Keep-Alive, , Upgrade" this yields "keep-alive" and "upgrade"; the empty item between
    // the commas is skipped.
    for (;;) {
        const size_t comma = value.find(',', start);
        const std::string_view item =
            trim(value.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (!item.empty())
            result.push_back(lower(item));
        if (comma == std::string_view::npos)
            return result;
        start = comma + 1;
    }
}

// A status and a one-line reason, which refusal() turns into a closing answer.
struct Refusal
{
    int status = 0;
    std::string reason;
};

struct Head
{
    // The request line without its line end.
    std::string requestLine;
    std::string headers; // every field but the framing ones, each ending in CRLF
    // Set from Content-Length; repeated equal values are kept once.
    std::optional<uint64_t> contentLength;
    bool chunked = false;
    // Set by Connection: close, or by HTTP/1.0 without keep-alive.
    bool closeAfter = false;
    // Set only for the exact value 100-continue; any other Expect value is refused.
    bool expectContinue = false;
};

// Splits the head (without its blank line) into lines, a trailing CR removed from each.
std::vector<std::string_view> lines(std::string_view head)
{
    std::vector<std::string_view> result;
    size_t start = 0;
    // Because of `<=`, the text after the last newline is a line too. An empty head still yields
    // one empty line, which parseHead() relies on when it reads all.front().
    while (start <= head.size()) {
        size_t end = head.find('\n', start);
        if (end == std::string_view::npos)
            end = head.size();
        std::string_view line = head.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        result.push_back(line);
        start = end + 1;
    }
    return result;
}

// Checks a header line; its name and value, or a refusal.
std::optional<Refusal> splitField(std::string_view line, std::string_view& name, std::string_view& value)
{
    // Field lines have the same length limit as the request line, but are refused with 431 instead
    // of 414.
    if (line.size() > MaxLineBytes)
        return Refusal{431, "Header line too long"};
    if (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        return Refusal{400, "Folded header line"};
    const size_t colon = line.find(':');
    // A space before the colon fails the token check, so "Host : a" is refused rather than guessed
    // at.
    if (colon == std::string_view::npos || !isToken(line.substr(0, colon)))
        return Refusal{400, "Malformed header line"};
    name = line.substr(0, colon);
    value = trim(line.substr(colon + 1));
    if (!isFieldValue(value))
        return Refusal{400, "Control character in a header"};
    return std::nullopt;
}

// Checks the request line and each field. Connection and the other ordinary fields are kept for
// the library. Content-Length, Transfer-Encoding and Expect go into Head and are not passed on.
// The first problem found becomes the refusal.
std::optional<Refusal> parseHead(std::string_view text, const FrontDoor::Limits& limits, Head& head)
{
    const std::vector<std::string_view> all = lines(text);
    const std::string_view requestLine = all.front();
    if (requestLine.size() > MaxLineBytes)
        return Refusal{414, "Request line too long"};
    // Splitting at the first and last space leaves the target between them. "GET /a b HTTP/1.1"
    // gives the target "/a b", which the space-and-control check then refuses.
    const size_t firstSpace = requestLine.find(' ');
    const size_t lastSpace = requestLine.rfind(' ');
    if (firstSpace == std::string_view::npos || firstSpace == lastSpace)
        return Refusal{400, "Malformed request line"};
    const std::string_view method = requestLine.substr(0, firstSpace);
    const std::string_view target = requestLine.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    const std::string_view version = requestLine.substr(lastSpace + 1);
    if (!isToken(method) || target.empty() || std::any_of(target.begin(), target.end(), [](char c) {
            return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f;
        }))
        return Refusal{400, "Malformed request line"};
    // The syntax is checked first: a malformed version is a 400, while a well-formed other version
    // such as HTTP/2.0 is a 505.
    if (version.size() != 8 || version.substr(0, 5) != "HTTP/" ||
        !std::isdigit(static_cast<unsigned char>(version[5])) || version[6] != '.' ||
        !std::isdigit(static_cast<unsigned char>(version[7])))
        return Refusal{400, "Malformed request line"};
    if (version != "HTTP/1.1" && version != "HTTP/1.0")
        return Refusal{505, "Only HTTP/1.0 and HTTP/1.1 are spoken here"};
    const bool http10 = version == "HTTP/1.0";
    // `all` also holds the request line, hence the minus one.
    if (all.size() - 1 > limits.maxHeaderLines)
        return Refusal{431, "Too many header lines"};

    head.requestLine = std::string(requestLine);
    bool keepAliveAsked = false;
    bool transferEncoding = false;
    std::vector<std::string> codings;
    for (size_t i = 1; i < all.size(); ++i) {
        std::string_view name;
        std::string_view value;
        if (auto refusal = splitField(all[i], name, value))
            return refusal;
        const std::string key = lower(name);
        if (key == "content-length") {
            // At most 18 decimal digits keeps the value below 2^64, so stoull cannot throw for
            // overflow; signs and inner spaces are refused.
            if (value.empty() || value.size() > 18 ||
                !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
                return Refusal{400, "Malformed Content-Length"};
            const uint64_t length = std::stoull(std::string(value));
            // A second Content-Length is accepted only when it equals the first.
            if (head.contentLength && *head.contentLength != length)
                return Refusal{400, "Conflicting Content-Length"};
            head.contentLength = length;
            // `continue` skips the append at the end, so Content-Length, Transfer-Encoding and
            // Expect never reach the library.
            continue;
        }
        if (key == "transfer-encoding") {
            transferEncoding = true;
            // Codings collect across every Transfer-Encoding field. "gzip" in one field and
            // "chunked" in another make two codings, which gives a 501.
            for (std::string& coding : items(value))
                codings.push_back(std::move(coding));
            continue;
        }
        if (key == "expect") {
            if (lower(value) != "100-continue")
                return Refusal{417, "Only 100-continue is expected here"};
            head.expectContinue = true;
            continue;
        }
        // Connection falls through and is passed on after its options are read.
        if (key == "connection") {
            for (const std::string& option : items(value)) {
                if (option == "close")
                    head.closeAfter = true;
                else if (option == "keep-alive")
                    keepAliveAsked = true;
            }
        }
        head.headers.append(name).append(": ").append(value).append("\r\n");
    }
    // HTTP/1.0 closes by default. "close" wins over "keep-alive" when both appear.
    if (http10 && !keepAliveAsked)
        head.closeAfter = true;
    if (transferEncoding) {
        // A message with both framings is refused; neither one is chosen.
        if (http10 || head.contentLength)
            return Refusal{400, http10 ? "Transfer-Encoding in HTTP/1.0"
                                       : "Both Transfer-Encoding and Content-Length"};
        if (codings.empty())
            return Refusal{400, "Empty Transfer-Encoding"};
        if (codings.size() != 1 || codings.front() != "chunked")
            return Refusal{501, "Only the chunked transfer coding is understood"};
        head.chunked = true;
    }
    // A chunked body has no declared length, so serve() checks its size as the chunks arrive.
    if (head.contentLength && *head.contentLength > limits.maxPayloadBytes)
        return Refusal{413, "Payload too large"};
    return std::nullopt;
}

// Outcome of reading part of a request: go on, close without a word, or answer a refusal.
struct Step
{
    // Ok continues, Quiet ends without an answer, and Refuse sends the refusal before closing.
    enum Kind { Ok, Quiet, Refuse } kind = Ok;
    Refusal refusal;
};

// Only a timeout earns an answer (408); a peer that closed or a failed read ends quietly.
Step fromGot(Reader::Got got)
{
    if (got == Reader::Got::TimedOut)
        return {Step::Refuse, {408, "Request not received in time"}};
    if (got == Reader::Got::Ok)
        return {};
    return {Step::Quiet, {}};
}

// One line of a chunked body; `maxBytes` bounds it.
Step readLine(Reader& reader, std::string& line, size_t maxBytes, Clock::time_point deadline)
{
    for (;;) {
        const std::string_view view = reader.view();
        const size_t newline = view.find('\n');
        if (newline != std::string_view::npos) {
            std::string_view found = view.substr(0, newline);
            if (!found.empty() && found.back() == '\r')
                found.remove_suffix(1);
            line.assign(found);
            reader.consume(newline + 1);
            return {};
        }
        if (view.size() > maxBytes)
            return {Step::Refuse, {400, "Malformed chunk"}};
        const Step step = fromGot(reader.more(deadline));
        if (step.kind != Step::Ok)
            return step;
    }
}

// Reads the hex digits before any ';' extension, so "1A;x=y" gives 26. Spaces or tabs after the
// digits are trimmed. A leading space or tab gives nullopt, and so do more than 15 digits, which
// keeps the value below 2^60.
std::optional<uint64_t> chunkSize(std::string_view line)
{
    const size_t end = std::min(line.find(';'), line.size());
    const std::string_view digits = trim(line.substr(0, end));
    if (digits.empty() || digits.size() > 15 || !std::all_of(digits.begin(), digits.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c));
        }))
        return std::nullopt;
    // trim() already removed leading whitespace from `digits`, so this check runs on the untrimmed
    // text; `digits` is not empty here, so front() has a character.
    if (line.substr(0, end).front() == ' ' || line.substr(0, end).front() == '\t')
        return std::nullopt;
    return std::stoull(std::string(digits), nullptr, 16);
}

} // namespace

// Owns the SSL_CTX. It is held by shared_ptr so a connection keeps the context it started with
// after reloadTls() replaces m_tls.
struct FrontDoor::Tls
{
    SSL_CTX* context = nullptr;
    ~Tls() { SSL_CTX_free(context); }
};

// The eventfd is nonblocking so run() can drain it without risk of blocking.
FrontDoor::FrontDoor(Limits limits, Processor processor)
    : m_limits(limits), m_processor(std::move(processor)), m_wakeFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    // A peer gone while its answer is written is a failed write, not the end of the service.
    std::signal(SIGPIPE, SIG_IGN);
}

// Closes the listening socket only if bind() got one.
FrontDoor::~FrontDoor()
{
    if (m_listenFd >= 0)
        ::close(m_listenFd);
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

namespace {

// OpenSSL's reason for the last failure, its error queue emptied.
QString openSslReason()
{
    // Takes the newest queued error; the older entries are discarded with it.
    const unsigned long code = ERR_peek_last_error();
    const char* reason = code ? ERR_reason_error_string(code) : nullptr;
    ERR_clear_error();
    return reason ? QString::fromLatin1(reason) : QStringLiteral("unknown error");
}

// Opening the file first tells "cannot read" (a missing file, a key the service's user may not
// read) from "not a certificate or key".
void checkReadable(const std::string& file, const char* what)
{
    const QString name = QString::fromStdString(file);
    QFile probe(name);
    if (!probe.open(QIODevice::ReadOnly))
        throw EPlomoError(QStringLiteral("Cannot read the TLS %1 %2: %3")
                              .arg(QLatin1String(what), name, probe.errorString()));
}

} // namespace

// Builds a complete new context before touching any member, so a throw leaves the stored paths and
// the context in use unchanged. TLS 1.2 is the lowest version accepted.
void FrontDoor::useTls(const std::string& certFile, const std::string& keyFile)
{
    checkReadable(certFile, "certificate");
    checkReadable(keyFile, "key");
    // Leftover errors would otherwise be read by the checks below as failures of this load.
    ERR_clear_error();
    auto tls = std::make_shared<Tls>();
    tls->context = SSL_CTX_new(TLS_server_method());
    if (!tls->context || SSL_CTX_set_min_proto_version(tls->context, TLS1_2_VERSION) != 1)
        throw EPlomoError(QStringLiteral("Cannot set up TLS: %1").arg(openSslReason()));
    if (SSL_CTX_use_certificate_chain_file(tls->context, certFile.c_str()) != 1)
        throw EPlomoError(QStringLiteral("Cannot load the TLS certificate %1: %2")
                              .arg(QString::fromStdString(certFile), openSslReason()));
    // A key that loads but does not match the certificate is let through here, so the next check
    // reports it as a mismatch instead of a load failure.
    if (SSL_CTX_use_PrivateKey_file(tls->context, keyFile.c_str(), SSL_FILETYPE_PEM) != 1 &&
        ERR_GET_REASON(ERR_peek_last_error()) != X509_R_KEY_VALUES_MISMATCH)
        throw EPlomoError(QStringLiteral("Cannot load the TLS key %1: %2")
                              .arg(QString::fromStdString(keyFile), openSslReason()));
    // Any error still queued, including that mismatch, also counts as the key not belonging to the
    // certificate.
    if (ERR_peek_last_error() != 0 || SSL_CTX_check_private_key(tls->context) != 1)
        throw EPlomoError(
            QStringLiteral("The TLS key %1 does not belong to the certificate %2: %3")
                .arg(QString::fromStdString(keyFile), QString::fromStdString(certFile), openSslReason()));
    // The paths are stored only after success, so reloadTls() reads the same files again.
    m_certFile = certFile;
    m_keyFile = keyFile;
    // Only the swap needs the lock. Connections already running keep the old context through their
    // shared_ptr; new ones take this one from currentTls().
    std::lock_guard lock(m_tlsMutex);
    m_tls = std::move(tls);
}

// Only sets a flag and wakes run(); the reload itself happens on run()'s thread between accepts.
void FrontDoor::reloadTlsSoon()
{
    m_reloadTls = true;
    const uint64_t one = 1;
    // Each write adds to the eventfd counter and run() drains it with one read, so several calls
    // before one wake give one reload.
    [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
}

// Does nothing when TLS was never set up. A failed reload is logged and the old context stays in
// use.
void FrontDoor::reloadTls()
{
    if (!currentTls())
        return;
    try {
        useTls(m_certFile, m_keyFile);
        QTextStream(stderr) << "Reloaded the TLS certificate " << QString::fromStdString(m_certFile)
                            << " and key " << QString::fromStdString(m_keyFile) << Qt::endl;
    } catch (const EPlomoError& e) {
        QTextStream(stderr) << e.message() << "; the previous certificate stays in use" << Qt::endl;
    }
}

// Returns a copy of the shared_ptr, so the caller's context survives a later swap.
std::shared_ptr<FrontDoor::Tls> FrontDoor::currentTls()
{
    std::lock_guard lock(m_tlsMutex);
    return m_tls;
}

// Uses the first resolved address that binds and listens. An empty host becomes the wildcard
// through AI_PASSIVE. Port 0 lets the system choose, which is why the bound port is read back and
// returned.
int FrontDoor::bind(const std::string& host, int port)
{
    const QString where = QStringLiteral("%1:%2").arg(QString::fromStdString(host)).arg(port);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.empty() ? nullptr : host.c_str(), std::to_string(port).c_str(), &hints, &found) !=
        0)
        throw EPlomoError(QStringLiteral("Cannot listen on %1").arg(where));
    // The loop ends as soon as one socket listens, so at most one is kept.
    for (addrinfo* a = found; a && m_listenFd < 0; a = a->ai_next) {
        // The socket is nonblocking, so accept4 in run() never blocks on a connection that
        // vanished after poll reported it.
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0)
            continue;
        const int yes = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, 1024) == 0)
            m_listenFd = fd;
        else
            ::close(fd);
    }
    ::freeaddrinfo(found);
    if (m_listenFd < 0)
        throw EPlomoError(QStringLiteral("Cannot listen on %1").arg(where));
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &length);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
    return ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
}

// Sets the flag before the wake, so run() sees it when poll returns and then shuts down the open
// connections.
void FrontDoor::stop()
{
    m_stopping = true;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
}

// Statuses not listed, such as 400, take "Bad Request". For 413 with "Payload too large", the body
// is 18 bytes: its 17 characters and a newline. The answer always asks to close the connection.
std::string FrontDoor::refusal(int status, const std::string& reason)
{
    const char* phrase = "Bad Request";
    switch (status) {
    case 408:
        phrase = "Request Timeout";
        break;
    case 413:
        phrase = "Payload Too Large";
        break;
    case 414:
        phrase = "URI Too Long";
        break;
    case 417:
        phrase = "Expectation Failed";
        break;
    case 431:
        phrase = "Request Header Fields Too Large";
        break;
    case 501:
        phrase = "Not Implemented";
        break;
    case 503:
        phrase = "Service Unavailable";
        break;
    case 505:
        phrase = "HTTP Version Not Supported";
        break;
    default:
        break;
    }
    const std::string body = reason + "\n";
    return "HTTP/1.1 " + std::to_string(status) + " " + phrase +
           "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// The total limit applies to every address. The per-address limit applies only when
// unboundedAddress is unset or returns false for the address.
bool FrontDoor::admit(const std::string& address, int fd)
{
    std::lock_guard lock(m_mutex);
    // operator[] creates the entry at 0. A refused address whose count is still 0 is erased again
    // below, so the map does not fill with refused peers.
    int& perAddress = m_perAddress[address];
    const bool bounded = !m_limits.unboundedAddress || !m_limits.unboundedAddress(address);
    if (int(m_open.size()) >= m_limits.maxConnections ||
        (bounded && perAddress >= m_limits.maxConnectionsPerAddress)) {
        if (perAddress == 0)
            m_perAddress.erase(address);
        return false;
    }
    ++perAddress;
    m_open.insert(fd);
    return true;
}

// Undoes admit() and closes the socket. During shutdown, run() waits on m_allClosed for the last
// release.
void FrontDoor::release(const std::string& address, int fd)
{
    std::lock_guard lock(m_mutex);
    // Closed under the lock, so stop() never shuts down a number already given to another socket.
    ::close(fd);
    m_open.erase(fd);
    if (--m_perAddress[address] <= 0)
        m_perAddress.erase(address);
    if (m_open.empty())
        m_allClosed.notify_all();
}

// Returns false if bind() found no socket. Otherwise it runs until stop() or a poll failure, then
// shuts down open connections and waits up to ten seconds for their threads to release them.
bool FrontDoor::run()
{
    if (m_listenFd < 0)
        return false;
    bool ok = true;
    while (!m_stopping) {
        pollfd fds[2] = {{m_listenFd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        // A wake from stop() ends the loop before any pending connection is accepted.
        if (m_stopping)
            break;
        if (fds[1].revents & POLLIN) {
            uint64_t count = 0;
            // One read resets the eventfd counter, however many wakes were written.
            [[maybe_unused]] const ssize_t drained = ::read(m_wakeFd, &count, sizeof count);
            if (m_reloadTls.exchange(false))
                reloadTls();
        }
        if (!(fds[0].revents & POLLIN))
            continue;
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        const int fd =
            ::accept4(m_listenFd, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            // With no descriptors left, the listener stays readable, so the short sleep keeps the
            // loop from spinning while connections close.
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                std::this_thread::sleep_for(milliseconds(20)); // out of descriptors: let some close
            continue;
        }
        const int yes = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        char text[INET6_ADDRSTRLEN] = {};
        int port = 0;
        if (peer.ss_family == AF_INET6) {
            const auto* a = reinterpret_cast<const sockaddr_in6*>(&peer);
            ::inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof text);
            port = ntohs(a->sin6_port);
        } else {
            const auto* a = reinterpret_cast<const sockaddr_in*>(&peer);
            ::inet_ntop(AF_INET, &a->sin_addr, text, sizeof text);
            port = ntohs(a->sin_port);
        }
        // This text is the key for per-address counting.
        std::string address(text);
        // A refused peer gets a best-effort 503 that never waits for the socket.
        if (!admit(address, fd)) {
            const std::string answer = refusal(503, "Too many connections");
            [[maybe_unused]] const ssize_t sent =
                ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            ::close(fd);
            continue;
        }
        try {
            // The thread owns fd until release(), which also closes it.
            std::thread([this, fd, address, port] {
                serve(fd, address, port);
                release(address, fd);
            }).detach();
        } catch (const std::system_error&) {
            const std::string answer = refusal(503, "Too many connections");
            [[maybe_unused]] const ssize_t sent =
                ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            release(address, fd);
        }
    }
    std::unique_lock lock(m_mutex);
    // Shutting the sockets down makes blocked polls and reads in serve() threads return, so those
    // threads reach release().
    for (const int fd : m_open)
        ::shutdown(fd, SHUT_RDWR);
    // Waits at most ten seconds; m_open may still hold sockets when run() returns.
    m_allClosed.wait_for(lock, std::chrono::seconds(10), [this] { return m_open.empty(); });
    return ok;
}

// Runs on the connection's own thread and returns with fd still open; release() closes it
// afterwards.
void FrontDoor::serve(int fd, std::string address, int port)
{
    std::string localIp;
    int localPort = 0;
    {
        sockaddr_storage local{};
        socklen_t length = sizeof local;
        char text[INET6_ADDRSTRLEN] = {};
        // When getsockname fails, the library gets an empty local IP and port 0.
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) == 0) {
            if (local.ss_family == AF_INET6) {
                const auto* a = reinterpret_cast<const sockaddr_in6*>(&local);
                ::inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof text);
                localPort = ntohs(a->sin6_port);
            } else {
                const auto* a = reinterpret_cast<const sockaddr_in*>(&local);
                ::inet_ntop(AF_INET, &a->sin_addr, text, sizeof text);
                localPort = ntohs(a->sin_port);
            }
            localIp = text;
        }
    }

    std::unique_ptr<Transport> transport;
    // The context current when the connection starts is used for the whole connection.
    if (const std::shared_ptr<Tls> context = currentTls()) {
        auto tls = std::make_unique<TlsTransport>(fd, context->context);
        // A failed handshake returns at once, with no answer and no drain.
        if (!tls->handshake(Clock::now() + m_limits.headDeadline))
            return;
        transport = std::move(tls);
    } else {
        transport = std::make_unique<PlainTransport>(fd);
    }

    Reader reader(*transport);
    // Stays Quiet if the loop ends before any read sets it, as when m_stopping is already set.
    Step ending{Step::Quiet, {}};
    // `served` counts completed requests on this connection and drives the
    // maxRequestsPerConnection check.
    for (int served = 0; !m_stopping; ++served) {
        // Empty lines between requests are allowed; the next request's first byte is awaited
        // for the idle time, its head then has its own deadline.
        const auto idleDeadline = Clock::now() + (served == 0 ? m_limits.headDeadline : m_limits.idleTimeout);
        // Skips CR and LF bytes left between requests. It returns without a drain when nothing
        // arrives before the idle deadline or the peer ends the stream.
        for (;;) {
            const std::string_view view = reader.view();
            const size_t start = view.find_first_not_of("\r\n");
            reader.consume(start == std::string_view::npos ? view.size() : start);
            if (reader.available() > 0)
                break;
            if (reader.more(idleDeadline) != Reader::Got::Ok) {
                transport->finish();
                return;
            }
        }

        // A new deadline starts with the request's first byte, separate from the idle wait.
        const auto headDeadline = Clock::now() + m_limits.headDeadline;
        size_t headEnd = std::string_view::npos;
        size_t searched = 0;
        for (;;) {
            const std::string_view view = reader.view();
            // The search resumes two bytes before the previous end, so a terminator split across
            // reads is still found.
            const size_t from = searched > 2 ? searched - 2 : 0;
            // Bare LF line ends are accepted as well as CRLF. For "GET / HTTP/1.1\r\nHost:
            // a\r\n\r\n", "\n\r\n" matches at the LF after "a", and headEnd becomes that index
            // plus 3, the end of the text.
            const size_t lf = view.find("\n\n", from);
            const size_t crlf = view.find("\n\r\n", from);
            if (lf != std::string_view::npos || crlf != std::string_view::npos) {
                // When both forms occur, the earlier end wins.
                headEnd = std::min(lf == std::string_view::npos ? lf : lf + 2,
                                   crlf == std::string_view::npos ? crlf : crlf + 3);
                break;
            }
            searched = view.size();
            // The size is checked only while no terminator is buffered.
            if (view.size() > m_limits.maxHeadBytes) {
                ending = {Step::Refuse, {431, "Request head too large"}};
                break;
            }
            ending = fromGot(reader.more(headDeadline));
            if (ending.kind != Step::Ok)
                break;
        }
        // npos here means `ending` already holds a refusal or a quiet close.
        if (headEnd == std::string_view::npos)
            break;

        Head head;
        // Without its blank line and the line end before it.
        std::string_view headText = reader.view().substr(0, headEnd);
        while (!headText.empty() && (headText.back() == '\n' || headText.back() == '\r'))
            headText.remove_suffix(1);
        // The head is consumed only after it parses; on a refusal the loop ends anyway.
        if (auto refused = parseHead(headText, m_limits, head)) {
            ending = {Step::Refuse, *refused};
            break;
        }
        reader.consume(headEnd);

        std::string body;
        const auto bodyStart = Clock::now();
        // Allows stallTimeout plus the time the expected bytes take at minBodyBytesPerSecond,
        // counted from the body's start, but never more than stallTimeout past now. With a rate of
        // 1000, 5000 expected bytes and a 10 s stall, the body must be complete 15 s after it
        // started, and each read waits at most 10 s.
        const auto bodyDeadline = [&](uint64_t expected) {
            const auto allowed =
                milliseconds(expected * 1000 / std::max<size_t>(1, m_limits.minBodyBytesPerSecond));
            return std::min(bodyStart + m_limits.stallTimeout + allowed,
                            Clock::now() + m_limits.stallTimeout);
        };
        // 100 Continue goes out only when a body is expected and none of it has arrived yet. If it
        // cannot be written, the connection ends without a refusal.
        if (head.expectContinue && (head.chunked || head.contentLength.value_or(0) > 0) &&
            reader.available() == 0) {
            const std::string go = "HTTP/1.1 100 Continue\r\n\r\n";
            if (!transport->writeAll(go.data(), go.size(), m_limits.stallTimeout))
                break;
        }
        // Cleared so an earlier value cannot end the body reading.
        ending = {};
        if (head.contentLength) {
            // Waits until the whole declared body is buffered. A close before then ends quietly; a
            // timeout ends with a 408.
            while (ending.kind == Step::Ok && reader.available() < *head.contentLength)
                ending = fromGot(reader.more(bodyDeadline(*head.contentLength)));
            if (ending.kind == Step::Ok)
                body = reader.take(size_t(*head.contentLength));
        } else if (head.chunked) {
            std::string line;
            for (;;) {
                // The size line may use at most 1024 buffered bytes while no LF has arrived.
                ending = readLine(reader, line, 1024, bodyDeadline(body.size()));
                if (ending.kind != Step::Ok)
                    break;
                const std::optional<uint64_t> size = chunkSize(line);
                if (!size) {
                    ending = {Step::Refuse, {400, "Malformed chunk size"}};
                    break;
                }
                if (*size == 0)
                    break;
                // Checked before waiting for the data, so an oversized chunk is refused without
                // being read. Sizes stay below 2^60, so the sum cannot overflow.
                if (body.size() + *size > m_limits.maxPayloadBytes) {
                    ending = {Step::Refuse, {413, "Payload too large"}};
                    break;
                }
                const uint64_t expected = body.size() + *size;
                while (ending.kind == Step::Ok && reader.available() < *size)
                    ending = fromGot(reader.more(bodyDeadline(expected)));
                if (ending.kind != Step::Ok)
                    break;
                body += reader.take(size_t(*size));
                // Only CRLF may follow the data; a nonempty line means the chunk held more bytes
                // than its size said.
                ending = readLine(reader, line, 2, bodyDeadline(expected));
                if (ending.kind == Step::Ok && !line.empty())
                    ending = {Step::Refuse, {400, "Chunk longer than its size"}};
                if (ending.kind != Step::Ok)
                    break;
            }
            // Trailer fields end with an empty line; they are checked and dropped.
            for (size_t count = 0; ending.kind == Step::Ok; ++count) {
                // Each trailer line must pass the same checks as a header line, and their number
                // is bounded by maxHeaderLines; none of them reaches the library.
                ending = readLine(reader, line, MaxLineBytes, bodyDeadline(body.size()));
                if (ending.kind != Step::Ok || line.empty())
                    break;
                std::string_view name;
                std::string_view value;
                if (count >= m_limits.maxHeaderLines)
                    ending = {Step::Refuse, {431, "Too many trailer lines"}};
                else if (auto refused = splitField(line, name, value))
                    ending = {Step::Refuse, *refused};
            }
        }
        if (ending.kind != Step::Ok)
            break;

        // The library sees the request line, the kept fields and, for a request with a body
        // framing, one Content-Length equal to the decoded size; it never sees Transfer-Encoding.
        // A request without framing gets no length and an empty body.
        std::string request = head.requestLine + "\r\n" + head.headers;
        if (head.contentLength || head.chunked)
            request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        request += "\r\n";
        request += body;
        body.clear();
        // The processor is told when this is the connection's last answer: the client asked to
        // close, the per-connection count is reached, or the front is stopping.
        const bool closeAfter =
            head.closeAfter || served + 1 >= m_limits.maxRequestsPerConnection || m_stopping;
        RequestStream stream(std::move(request), *transport, m_limits.stallTimeout, address, port, localIp,
                             localPort);
        // The processor's result says whether it allows the connection to stay open.
        const bool keep = m_processor(stream, closeAfter);
        // flush() sends whatever the stream still holds. A failed send, a processor that declines
        // to continue, or closeAfter ends the connection quietly after the answer.
        if (!stream.flush() || !keep || closeAfter) {
            ending = {Step::Quiet, {}};
            break;
        }
    }

    // A refusal goes out only when the ending asks for one. Any unread request bytes are then
    // dealt with by the drain below.
    if (ending.kind == Step::Refuse) {
        const std::string answer = refusal(ending.refusal.status, ending.refusal.reason);
        transport->writeAll(answer.data(), answer.size(), m_limits.stallTimeout);
    }
    transport->finish();
    // Unread bytes at close would make the system reset the connection, and the peer could lose
    // the answer; so the front stops sending and drains what comes for a moment.
    ::shutdown(fd, SHUT_WR);
    // Drains at most 1 MiB or for 500 ms, whichever ends first, and stops as soon as the peer ends
    // its side or a read fails.
    const auto drainDeadline = Clock::now() + milliseconds(500);
    char sink[16384];
    for (size_t drained = 0; drained < 1024 * 1024;) {
        const int ready = waitFor(fd, POLLIN, drainDeadline);
        if (ready <= 0)
            break;
        const ssize_t n = ::recv(fd, sink, sizeof sink, 0);
        // EAGAIN after a readable poll and EINTR simply retry; 0 means the peer closed.
        if (n <= 0 && !(n < 0 && (errno == EAGAIN || errno == EINTR)))
            break;
        if (n > 0)
            drained += size_t(n);
    }
}
