// Android's HTTP: the package has no libcurl, so a plain HTTP/1.1 client over sockets (http://
// addresses only), bounded by the deadline at every wait.
#include "engine/platform/Http.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace engine::http {
namespace {

struct Url {
    std::string host, port = "80", path = "/";
};

bool parse(const std::string& url, Url& out) {
    const std::string scheme = "http://";
    if (url.compare(0, scheme.size(), scheme) != 0) return false;
    std::string rest = url.substr(scheme.size());
    const size_t slash = rest.find('/');
    std::string authority = rest.substr(0, slash);
    if (slash != std::string::npos) out.path = rest.substr(slash);
    const size_t colon = authority.rfind(':');
    if (colon != std::string::npos) {
        out.port = authority.substr(colon + 1);
        authority = authority.substr(0, colon);
    }
    out.host = authority;
    return !out.host.empty() && !out.port.empty();
}

// The request itself, bounded by the deadline at every wait.
int request(const Url& url, std::chrono::steady_clock::time_point deadline) {
    using namespace std::chrono;
    // Milliseconds until the deadline, negative once it has passed. It is tested before each poll
    // because poll takes a negative timeout as no limit.
    auto left = [&] { return static_cast<int>(duration_cast<milliseconds>(deadline - steady_clock::now()).count()); };
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(url.host.c_str(), url.port.c_str(), &hints, &found) != 0 || !found) return -1;
    // Frees the address list on every return path, as closer below does for the socket.
    std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> guard(found, freeaddrinfo);
    const int fd = socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, found->ai_protocol);
    if (fd < 0) return -1;
    struct Closer {
        int fd;
        ~Closer() { close(fd); }
    } closer{fd};
    // On a non-blocking socket, EINPROGRESS means that the connection is still being made; the
    // poll below waits for the outcome.
    if (connect(fd, found->ai_addr, found->ai_addrlen) != 0 && errno != EINPROGRESS) return -1;
    pollfd p{fd, POLLOUT, 0};
    if (left() <= 0 || poll(&p, 1, left()) != 1) return -1;
    // A failed connection also makes the socket writable, so SO_ERROR tells whether it succeeded.
    int err = 0;
    socklen_t len = sizeof err;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) return -1;

    const std::string req = "GET " + url.path + " HTTP/1.1\r\nHost: " + url.host +
                            "\r\nUser-Agent: Gyrolane\r\nConnection: close\r\n\r\n";
    size_t sent = 0;
    // One send may take only part of the request, so the loop goes on from what was sent.
    while (sent < req.size()) {
        p = {fd, POLLOUT, 0};
        if (left() <= 0 || poll(&p, 1, left()) != 1) return -1;
        // MSG_NOSIGNAL turns a connection closed by the peer into an error return; without it
        // SIGPIPE could end the program.
        const ssize_t n = send(fd, req.data() + sent, req.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return -1;
        sent += static_cast<size_t>(n);
    }
    std::string head;
    char buf[512];
    // Only the status line matters, so reading stops at the first line break or once 4096 bytes
    // are in. If the connection ends earlier, what has arrived is still parsed.
    while (head.find("\r\n") == std::string::npos && head.size() < 4096) {
        p = {fd, POLLIN, 0};
        if (left() <= 0 || poll(&p, 1, left()) != 1) return -1;
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        head.append(buf, static_cast<size_t>(n));
    }
    // "HTTP/1.1 204 No Content"
    if (head.compare(0, 5, "HTTP/") != 0) return -1;
    const size_t space = head.find(' ');
    // Three characters must follow the space. In "HTTP/1.1 204" the space is at 8 and the size is
    // 12, so it just passes, and status grows 2, 20, 204.
    if (space == std::string::npos || space + 4 > head.size()) return -1;
    int status = 0;
    for (size_t i = space + 1; i < space + 4; ++i) {
        if (head[i] < '0' || head[i] > '9') return -1;
        status = status * 10 + (head[i] - '0');
    }
    return status;
}

}  // namespace

int getStatus(const std::string& url, int timeoutMs) {
    Url parsed;
    if (!parse(url, parsed)) return -1;
    struct Shared {
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
        int status = -1;
    };
    // Owned jointly with the thread, which can outlive this call when the deadline passes first.
    auto shared = std::make_shared<Shared>();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Name look-up cannot be given a deadline, so the request runs on its own thread; a late
    // answer is dropped there.
    std::thread([shared, parsed, deadline] {
        const int status = request(parsed, deadline);
        std::lock_guard lock(shared->m);
        shared->status = status;
        shared->done = true;
        shared->cv.notify_all();
    }).detach();
    std::unique_lock lock(shared->m);
    // The predicate covers an answer that came before the wait began, as well as spurious
    // wake-ups.
    if (!shared->cv.wait_until(lock, deadline, [&] { return shared->done; })) return -1;
    return shared->status;
}

// Nothing to trust: this client speaks no https.
void trustCertificatesForTests(const std::string&) {}

}  // namespace engine::http
