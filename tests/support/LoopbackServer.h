#pragma once
// A real HTTP server inside the test process, on 127.0.0.1 and a port the
// system picks, so downloads are tested against sockets and not a mock. It
// serves the files under a directory and documents set by the test, and
// misbehaves on demand, path by path:
//
//   testsupport::LoopbackServer server(sourceDir / "content/remote");
//   server.fail("/GameData.xml", 500);
//   server.stall("/ads2018/Action.xml", 30);
//   auto request = engine::HttpClient::of(world).get(server.url("/GameData.xml"), engine::HttpBody::Document);
//
// A fault set on a path wins over a document, a document over a file.
// "Server down" is downUrl(): a port nobody listens on.

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testsupport {

class LoopbackServer {
public:
    explicit LoopbackServer(std::filesystem::path root = {}) : root_(std::move(root)) {
        server_.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("the loopback server could not bind a port");
        // The socket listens from bind on: a client may connect before the
        // accept loop below has started, and simply waits in the backlog.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop() before the loop runs would be lost and the join below
        // would wait for ever.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~LoopbackServer() {
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
        }
        wake_.notify_all();
        server_.stop();
        thread_.join();
    }

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    std::string url(std::string_view path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }

    // A link to 127.0.0.1 on a port that was free a moment ago: connecting
    // is refused, as with a server that is down.
    static std::string downUrl(std::string_view path = "/") {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        int port = 0;
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        if (fd >= 0) ::close(fd);
        if (port == 0) throw std::runtime_error("could not find a free port");
        return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
    }

    // ---- what is served -------------------------------------------------------------
    // A document at `path`, over any file there.
    void serve(std::string path, std::string body, std::string contentType = "") {
        std::lock_guard lock(mutex_);
        if (contentType.empty()) contentType = typeOf(path);
        documents_[std::move(path)] = Document{std::move(body), std::move(contentType)};
    }

    // ---- faults, each on one path ---------------------------------------------------------
    // Answers with `status` and a short body.
    void fail(std::string path, int status) { setFault(std::move(path), Fault{Fault::Status, status}); }
    // Waits `seconds` (wall clock) before answering what the path holds; the
    // wait ends early when the server closes.
    void stall(std::string path, double seconds) { setFault(std::move(path), Fault{Fault::Stall, 0, seconds}); }
    // Announces what the path holds in full, sends the first half, hangs up.
    void truncate(std::string path) { setFault(std::move(path), Fault{Fault::Truncate}); }
    // `bytes` of filler streamed in pieces, never held whole: with a true
    // Content-Length, or chunked without one.
    void huge(std::string path, std::uint64_t bytes, bool chunked = false) {
        setFault(std::move(path), Fault{chunked ? Fault::HugeChunked : Fault::Huge, 0, 0, bytes});
    }
    // Sends the client on to `location` (a path of this server or any link).
    void redirect(std::string path, std::string location, int status = 302) {
        Fault f{Fault::Redirect, status};
        f.location = std::move(location);
        setFault(std::move(path), std::move(f));
    }
    // Takes a fault off again.
    void heal(const std::string& path) {
        std::lock_guard lock(mutex_);
        faults_.erase(path);
    }

    // ---- what happened ---------------------------------------------------------------
    // Paths asked for, in the order the requests arrived.
    std::vector<std::string> requested() const {
        std::lock_guard lock(mutex_);
        return requested_;
    }
    int requestCount(std::string_view path) const {
        std::lock_guard lock(mutex_);
        return int(std::count(requested_.begin(), requested_.end(), path));
    }
    // Body bytes the server managed to hand to the socket for huge bodies: a
    // client that stops reading makes this stop growing.
    std::uint64_t hugeBytesSent() const { return hugeSent_; }

private:
    struct Document {
        std::string body;
        std::string contentType;
    };
    struct Fault {
        enum Kind { Status, Stall, Truncate, Huge, HugeChunked, Redirect } kind;
        int status = 0;
        double seconds = 0;
        std::uint64_t bytes = 0;
        std::string location;
    };

    static std::string typeOf(std::string_view path) {
        auto endsWith = [path](std::string_view s) {
            return path.size() >= s.size() && path.substr(path.size() - s.size()) == s;
        };
        if (endsWith(".xml")) return "text/xml";
        if (endsWith(".png")) return "image/png";
        if (endsWith(".jpg") || endsWith(".jpeg")) return "image/jpeg";
        if (endsWith(".txt")) return "text/plain";
        return "application/octet-stream";
    }

    void setFault(std::string path, Fault fault) {
        std::lock_guard lock(mutex_);
        faults_[std::move(path)] = std::move(fault);
    }

    // What the path holds as a document or a file under the root.
    std::optional<Document> content(const std::string& path) {
        {
            std::lock_guard lock(mutex_);
            if (auto it = documents_.find(path); it != documents_.end()) return it->second;
        }
        if (root_.empty() || path.find("..") != std::string::npos) return std::nullopt;
        const std::filesystem::path file = root_ / std::filesystem::path(path).relative_path();
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return Document{bytes.str(), typeOf(path)};
    }

    void handle(const httplib::Request& req, httplib::Response& res) {
        std::optional<Fault> fault;
        {
            std::lock_guard lock(mutex_);
            requested_.push_back(req.path);
            if (auto it = faults_.find(req.path); it != faults_.end()) fault = it->second;
        }
        if (fault) {
            switch (fault->kind) {
                case Fault::Status:
                    res.status = fault->status;
                    res.set_content("fault " + std::to_string(fault->status), "text/plain");
                    return;
                case Fault::Redirect:
                    if (fault->location.empty()) res.status = fault->status;  // a redirect that names no place
                    else res.set_redirect(fault->location, fault->status);
                    return;
                case Fault::Huge:
                case Fault::HugeChunked: streamHuge(res, fault->bytes, fault->kind == Fault::HugeChunked); return;
                case Fault::Stall: {
                    std::unique_lock lock(mutex_);
                    wake_.wait_for(lock, std::chrono::duration<double>(fault->seconds), [this] { return closing_; });
                    break;  // then answer as usual
                }
                case Fault::Truncate: {
                    std::optional<Document> doc = content(req.path);
                    if (!doc) break;
                    auto body = std::make_shared<std::string>(std::move(doc->body));
                    res.set_content_provider(body->size(), doc->contentType,
                                             [body](size_t offset, size_t, httplib::DataSink& sink) {
                                                 const size_t half = body->size() / 2;
                                                 if (offset < half) sink.write(body->data() + offset, half - offset);
                                                 return offset < half;  // false: the connection is dropped
                                             });
                    return;
                }
            }
        }
        std::optional<Document> doc = content(req.path);
        if (!doc) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        res.set_content(std::move(doc->body), doc->contentType);
    }

    void streamHuge(httplib::Response& res, std::uint64_t total, bool chunked) {
        static const std::string piece(64 * 1024, 'x');
        auto sent = std::make_shared<std::uint64_t>(0);
        auto write = [this, total, sent](httplib::DataSink& sink) {
            const size_t n = size_t(std::min<std::uint64_t>(piece.size(), total - *sent));
            if (!sink.write(piece.data(), n)) return false;
            *sent += n;
            hugeSent_ += n;
            return true;
        };
        if (chunked) {
            res.set_chunked_content_provider("application/octet-stream", [write, total, sent](size_t, httplib::DataSink& sink) {
                if (*sent >= total) {
                    sink.done();
                    return true;
                }
                return write(sink);
            });
        } else {
            res.set_content_provider(size_t(total), "application/octet-stream",
                                     [write](size_t, size_t, httplib::DataSink& sink) { return write(sink); });
        }
    }

    std::filesystem::path root_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool closing_ = false;
    std::map<std::string, Document, std::less<>> documents_;
    std::map<std::string, Fault, std::less<>> faults_;
    std::vector<std::string> requested_;
    std::atomic<std::uint64_t> hugeSent_{0};
};

}  // namespace testsupport
