/*
 * RawConnection owns one blocking IPv4 TCP socket. open connects it, send writes whole byte
 * arrays, and read takes answers out of a receive buffer that persists between calls, so several
 * answers sent in one burst come back one per read. fill is the only place bytes arrive; it waits
 * with poll and marks the peer closed on end of stream or error, and read and closedByPeer both
 * stop on that flag. RawAnswer holds one parsed answer, with headers in arrival order.
 */
#pragma once

// HTTP/1.1 over a bare socket, for speaking to the service byte by byte: slow heads, several
// requests in one write, malformed framing. Used by the front door's tests and benchmark.
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

struct RawAnswer
{
    int status = 0;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // Returns the first header whose name matches case-insensitively; empty when absent, which
    // parse reads as a Content-Length of 0.
    QByteArray header(const QByteArray& name) const
    {
        for (const auto& [key, value] : headers)
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        return {};
    }
};

class RawConnection
{
public:
    RawConnection() = default;
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    ~RawConnection() { close(); }

    // Connects to host:port, from `source` when given (any address of 127.0.0.0/8 is this machine).
    bool open(const char* host, quint16 port, const char* source = nullptr)
    {
        // Closing first resets the buffer and the closed flag, so a reused object never parses
        // leftovers of an earlier connection.
        close();
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_fd < 0)
            return false;
        const int yes = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        if (source) {
            sockaddr_in from{};
            from.sin_family = AF_INET;
            ::inet_pton(AF_INET, source, &from.sin_addr);
            // A failed bind leaves the socket open until close or the destructor runs.
            if (::bind(m_fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0)
                return false;
        }
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        ::inet_pton(AF_INET, host, &to.sin_addr);
        return ::connect(m_fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
    }

    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        m_buffer.clear();
        m_peerClosed = false;
    }

    bool send(const QByteArray& bytes)
    {
        qsizetype sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n =
                ::send(m_fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += n;
        }
        return true;
    }

    // The next answer, waiting at most timeoutMs; status 0 when none came whole.
    RawAnswer read(int timeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            RawAnswer answer;
            // Bytes already buffered are parsed before any waiting, so a second pipelined answer
            // is returned without touching the socket.
            if (parse(answer))
                return answer;
            const qint64 left = timeoutMs - timer.elapsed();
            // The remaining time is recomputed each round, so the total wait stays within
            // timeoutMs however many chunks arrive.
            if (left <= 0 || m_peerClosed || !fill(int(left)))
                return {};
        }
    }

    // True when the service closed the connection within timeoutMs (bytes before it are dropped).
    bool closedByPeer(int timeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        // Bytes that arrive before the close are appended to the buffer but not parsed or returned
        // here.
        while (!m_peerClosed) {
            const qint64 left = timeoutMs - timer.elapsed();
            if (left <= 0 || !fill(int(left)))
                return m_peerClosed;
        }
        return true;
    }

    // Whether bytes or the end of the connection are waiting, without reading them.
    bool hasNews() const
    {
        // Looks only at the socket, not at bytes already in the buffer; poll also counts a hang-up
        // or error as news.
        pollfd p{m_fd, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0;
    }

    int fd() const { return m_fd; }

private:
    bool fill(int timeoutMs)
    {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0)
            return false;
        char chunk[65536];
        const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
        // Zero is an orderly close; a negative result is treated the same way.
        if (n <= 0) {
            m_peerClosed = true;
            return false;
        }
        m_buffer.append(chunk, n);
        return true;
    }

    bool parse(RawAnswer& answer)
    {
        // Nothing is parsed until the blank line ending the head is buffered; the body is framed
        // by Content-Length alone, with no chunked decoding.
        const qsizetype end = m_buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        // Splitting on LF leaves a CR on each line, which trimmed removes.
        const QList<QByteArray> lines = m_buffer.left(end).split('\n');
        const QList<QByteArray> statusLine = lines.first().trimmed().split(' ');
        if (statusLine.size() < 2)
            return false;
        answer.status = statusLine.at(1).toInt();
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines.at(i).indexOf(':');
            if (colon > 0)
                answer.headers.append(
                    {lines.at(i).left(colon).trimmed(), lines.at(i).mid(colon + 1).trimmed()});
        }
        const qsizetype length = answer.header("Content-Length").toLongLong();
        // Until the whole body is buffered nothing is consumed, so the next call parses the same
        // head again.
        if (m_buffer.size() < end + 4 + length)
            return false;
        answer.body = m_buffer.mid(end + 4, length);
        // Removes exactly this answer, leaving any following bytes for the next parse.
        m_buffer.remove(0, end + 4 + length);
        return true;
    }

    int m_fd = -1;
    QByteArray m_buffer;
    bool m_peerClosed = false;
};
