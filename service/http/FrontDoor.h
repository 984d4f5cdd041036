#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace httplib {
class Stream;
}

// The service's own listening socket and connections, in front of the HTTP library.
//
// Every connection gets a thread of its own, so a client that sends slowly holds only its own
// thread, never one that another client waits for. The front reads each request whole before
// the library sees it: the head within a deadline, the body at a least rate, its framing checked
// (a malformed request line, header, Content-Length or chunk is answered 400 at once and the
// connection closed). The library then gets the request with a plain Content-Length and writes
// its answer; requests that came in one write are answered one after another, in order.
// Connections are bounded in all and per source address; over a bound the answer is 503.
class FrontDoor
{
public:
    struct Limits
    {
        int maxConnections = 2000;
        int maxConnectionsPerAddress = 256;
        int maxRequestsPerConnection = 1000;
        std::chrono::milliseconds headDeadline{10000}; // from the first byte to the blank line
        std::chrono::milliseconds idleTimeout{15000};  // waiting for a kept-alive connection's next request
        std::chrono::milliseconds stallTimeout{10000}; // the longest silence inside a body or an answer
        size_t minBodyBytesPerSecond = 8 * 1024;       // a body slower than this is cut off with 408
        size_t maxHeadBytes = 64 * 1024;
        size_t maxHeaderLines = 100;
        size_t maxPayloadBytes = 64 * 1024 * 1024; // larger bodies are answered with 413
        // Addresses that maxConnectionsPerAddress does not bound (trusted proxies); none when empty.
        std::function<bool(const std::string& address)> unboundedAddress;
    };

    // Runs the whole request in `stream` and writes its answer to it; false when the connection
    // is to be closed (the answer could not be written, or the request asked for it).
    using Processor = std::function<bool(httplib::Stream& stream, bool closeAfter)>;

    FrontDoor(Limits limits, Processor processor);
    ~FrontDoor();

    // TLS from these files for every connection; throws EPlomoError naming the file and the
    // reason when they cannot be loaded.
    void useTls(const std::string& certFile, const std::string& keyFile);
    // Safe from a signal handler: the files given to useTls() are read again by run()'s loop
    // (a renewed certificate); new connections use them, open ones keep the old. When they cannot
    // be loaded, the old stay in use and the reason goes to standard error.
    void reloadTlsSoon();
    // Binds host:port (0: a free port); the port bound. Throws EPlomoError when that fails.
    int bind(const std::string& host, int port);
    // Accepts connections until stop(); false when the listening socket failed.
    bool run();
    // Safe from a signal handler.
    void stop();

    // The front's answer to a request it refuses itself, with "Connection: close".
    static std::string refusal(int status, const std::string& reason);

private:
    struct Tls;
    void serve(int fd, std::string address, int port);
    bool admit(const std::string& address, int fd);
    void release(const std::string& address, int fd);

    Limits m_limits;
    Processor m_processor;
    void reloadTls();
    std::shared_ptr<Tls> currentTls();

    std::string m_certFile;
    std::string m_keyFile;
    std::mutex m_tlsMutex;
    std::shared_ptr<Tls> m_tls;
    std::atomic<bool> m_reloadTls{false};
    int m_listenFd = -1;
    int m_wakeFd = -1;
    std::atomic<bool> m_stopping{false};

    std::mutex m_mutex;
    std::condition_variable m_allClosed;
    std::map<std::string, int> m_perAddress;
    std::set<int> m_open;
};
