/*
 * Downloads http and https links, with one detached thread for each accepted request. get checks
 * the link and starts a worker, fetch follows redirects and enforces the size limit on that
 * thread, and beginFrame moves finished results into their requests on the frame loop. The two
 * sides meet only in HttpShared, under its mutex apart from the atomic stop flag. pending_ and the
 * requests have no lock, so get, beginFrame and the destructor belong on one thread.
 */
#include "platform/device/HttpClient.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/device/UrlOpener.h"

namespace engine {
namespace {

constexpr const char* kConnectTimeout = "http.connect_timeout";
constexpr const char* kReadTimeout = "http.read_timeout";
constexpr const char* kMaxRedirects = "http.max_redirects";
constexpr const char* kMaxDocumentBytes = "http.max_document_bytes";
constexpr const char* kMaxImageBytes = "http.max_image_bytes";

// Far above any document or picture the game asks for, far below what a
// phone-sized memory budget shrugs off.
constexpr std::int64_t kLargestBodyLimit = std::int64_t{256} << 20;

// How long closing the game waits for downloads still running once they have
// been told to stop. A worker blocked in a name look-up cannot be
// interrupted; it finishes on its own against state it shares, not the client.
constexpr std::chrono::milliseconds kShutdownWait{1000};

void declareSettings() {
    Settings& s = Settings::current();
    // A default-built HttpLimits supplies the defaults, so the numbers are kept in one place.
    const HttpLimits d;
    s.declare(kConnectTimeout, d.connectTimeout, "seconds a download waits for the server to accept the connection",
              0.01, 120.0);
    s.declare(kReadTimeout, d.readTimeout,
              "seconds a download waits for the server's next bytes before it gives up", 0.01, 300.0);
    s.declare(kMaxRedirects, d.maxRedirects, "redirects a download follows before it gives up", 0, 20);
    s.declare(kMaxDocumentBytes, std::int64_t(d.maxDocumentBytes),
              "largest document (configuration) a download keeps, in bytes; a longer one is refused", std::int64_t{1},
              kLargestBodyLimit);
    s.declare(kMaxImageBytes, std::int64_t(d.maxImageBytes),
              "largest picture file a download keeps, in bytes; a longer one is refused", std::int64_t{1}, kLargestBodyLimit);
}

// The initialiser exists for its side effect: it declares the settings during static
// initialisation, ahead of the client that reads them.
const bool g_declared = (declareSettings(), true);

std::string lower(std::string_view s) {
    std::string out(s);
    // The unsigned char matters: std::tolower is undefined for the negative values a plain char
    // may hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// A link UrlOpener has accepted, taken apart for the client.
struct Target {
    std::string scheme;     // "http" or "https"
    std::string authority;  // as written: host, maybe a port
    std::string host;       // without the brackets of an IPv6 address
    int port = 0;
    std::string path;       // from the first slash, query included, fragment dropped
};

// Why the client will not fetch `url`, or nothing when it will.
std::optional<std::string> refusal(std::string_view url) {
    // The general link rules come first, then the scheme test narrows them to what fetch() can
    // speak. The scheme is compared in lower case, so HTTPS passes too.
    if (auto why = UrlOpener::refusal(url)) return why;
    const std::string scheme = lower(url.substr(0, url.find(':')));
    if (scheme != "http" && scheme != "https")
        return "the scheme \"" + scheme + ":\" is not one the game downloads from (http, https)";
    return std::nullopt;
}

// Only for links refusal() has passed.
Target split(std::string_view url) {
    Target t;
    const size_t colon = url.find(':');
    t.scheme = lower(url.substr(0, colon));
    // Skips the "://". With host:8443/a/b?q=1#top left, the authority becomes host:8443, the path
    // /a/b?q=1 and the port 8443.
    std::string_view rest = url.substr(colon + 3);
    const size_t authorityEnd = rest.find_first_of("/?#");
    t.authority = std::string(rest.substr(0, authorityEnd));
    std::string_view path = authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);
    path = path.substr(0, path.find('#'));
    // A request path must start with a slash: host?q=1 yields "/?q=1", and a bare host yields "/".
    t.path = path.empty() || path.front() != '/' ? "/" + std::string(path) : std::string(path);

    std::string_view host = t.authority;
    std::string_view port;
    // An IPv6 address contains colons itself, so its port is looked for only after the closing
    // bracket.
    if (host.front() == '[') {
        const size_t close = host.find(']');
        port = host.substr(close + 1);
        host = host.substr(1, close - 1);
        if (!port.empty()) port.remove_prefix(1);
    } else if (const size_t c = host.find(':'); c != std::string_view::npos) {
        port = host.substr(c + 1);
        host = host.substr(0, c);
    }
    t.host = std::string(host);
    // A missing port, or a colon with nothing after it, falls back to the default of the scheme.
    t.port = port.empty() ? (t.scheme == "https" ? 443 : 80) : std::atoi(std::string(port).c_str());
    return t;
}

// True when a colon ends a run of valid scheme characters that starts with a letter. "page.html"
// runs out without a colon and "a/b:c" stops at the slash, so both count as relative.
bool hasScheme(std::string_view link) {
    if (link.empty() || !std::isalpha(static_cast<unsigned char>(link.front()))) return false;
    for (char c : link) {
        if (c == ':') return true;
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    }
    return false;
}

// Where a Location header sends us from `from`: absolute links as they are,
// the rest read against the page that answered.
std::string resolve(const Target& from, std::string_view location) {
    if (hasScheme(location)) return std::string(location);
    // A link starting with two slashes names a new host but keeps the scheme of the page that
    // answered.
    if (location.substr(0, 2) == "//") return from.scheme + ":" + std::string(location);
    const std::string origin = from.scheme + "://" + from.authority;
    if (!location.empty() && location.front() == '/') return origin + std::string(location);
    // The query goes first because it may hold slashes of its own. From "/a/b?q=x/y", a location
    // of "c" gives "/a/b", then "/a/", then "/a/c".
    std::string base = from.path.substr(0, from.path.find('?'));
    base = base.substr(0, base.rfind('/') + 1);
    return origin + base + std::string(location);
}

// Splits seconds into the whole seconds and microseconds httplib takes: 2.5 becomes 2 and 500000.
// The setter is passed in because three different timeouts need the same split.
void setTimeout(double seconds, const std::function<void(time_t, time_t)>& set) {
    const double whole = std::floor(seconds);
    set(time_t(whole), time_t((seconds - whole) * 1e6));
}

std::string describe(httplib::Error e) {
    switch (e) {
        case httplib::Error::Connection: return "could not connect to the server";
        case httplib::Error::ConnectionTimeout: return "the server did not accept the connection in time";
        case httplib::Error::Read: return "the server stopped sending before the answer was complete (read timeout or closed connection)";
        case httplib::Error::Write: return "could not send the request";
        case httplib::Error::SSLConnection: return "the secure connection could not be set up";
        case httplib::Error::SSLLoadingCerts: return "the system's certificates could not be loaded";
        case httplib::Error::SSLServerVerification: return "the server's certificate was not accepted";
        case httplib::Error::Compression: return "the compressed answer could not be unpacked";
        default: return "the download failed (" + httplib::to_string(e) + ")";
    }
}

bool isRedirect(int status) {
    // Other 3xx codes, such as 304, are not followed and end as a plain "the server answered"
    // error.
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

HttpLimits HttpLimits::fromSettings() {
    const Settings& s = Settings::current();
    HttpLimits l;
    l.connectTimeout = s.getDouble(kConnectTimeout);
    l.readTimeout = s.getDouble(kReadTimeout);
    // The declared ranges, at most 20 redirects and 256 MiB, fit the types these values are cast
    // to.
    l.maxRedirects = int(s.getInt(kMaxRedirects));
    l.maxDocumentBytes = std::size_t(s.getInt(kMaxDocumentBytes));
    l.maxImageBytes = std::size_t(s.getInt(kMaxImageBytes));
    return l;
}

// What the workers and the client share. Workers never touch the client or a
// request: they leave their results here, and the client, on the frame loop,
// hands them over. The client may die first; a worker still running keeps
// this alive through its own pointer.
struct HttpShared {
    std::mutex mutex;
    std::condition_variable idle;
    // Results by request id, left here until beginFrame matches them with pending_.
    std::vector<std::pair<std::uint64_t, HttpResult>> finished;
    std::set<httplib::ClientImpl*> connections;  // in use by a worker right now
    // Workers started that have not yet left a result; the destructor waits for this to reach
    // zero.
    int running = 0;
    // Atomic because fetch() reads it between blocks of data without taking the mutex.
    std::atomic<bool> stopping{false};

    // Registers a worker's connection so shutdown can cut it; false when
    // shutdown has begun.
    bool attach(httplib::ClientImpl* c) {
        std::lock_guard lock(mutex);
        // The destructor sets the flag under this same mutex, so a connection is either listed in
        // time to be cut or turned away here.
        if (stopping) return false;
        connections.insert(c);
        return true;
    }
    void detach(httplib::ClientImpl* c) {
        std::lock_guard lock(mutex);
        // Must happen before the worker destroys the connection, or shutdown could call stop() on
        // a dead object.
        connections.erase(c);
    }
};

namespace {

// Everything a worker needs, held by value so that it can outlive the client and the request.
struct Job {
    std::string url;
    std::size_t maxBytes = 0;
    HttpLimits limits;
};

HttpResult cancelled() {
    HttpResult r;
    r.error = "the download was stopped: the game is closing";
    return r;
}

// One GET with its redirects, on a worker thread.
HttpResult fetch(const Job& job, HttpShared& shared) {
    std::string url = job.url;
    // `hop` counts the redirects already followed. Each pass builds a new connection, as a
    // redirect may change scheme, host or port.
    for (int hop = 0;; ++hop) {
        const Target target = split(url);
        std::unique_ptr<httplib::ClientImpl> client;
        if (target.scheme == "https") {
            auto secure = std::make_unique<httplib::SSLClient>(target.host, target.port);
            secure->enable_server_certificate_verification(true);
            client = std::move(secure);
        } else {
            client = std::make_unique<httplib::ClientImpl>(target.host, target.port);
        }
        setTimeout(job.limits.connectTimeout, [&](time_t s, time_t us) { client->set_connection_timeout(s, us); });
        setTimeout(job.limits.readTimeout, [&](time_t s, time_t us) { client->set_read_timeout(s, us); });
        // Sending has no setting of its own and shares the read limit.
        setTimeout(job.limits.readTimeout, [&](time_t s, time_t us) { client->set_write_timeout(s, us); });
        // Each hop is checked here, not by the library.
        client->set_follow_location(false);
        client->set_keep_alive(false);

        HttpResult result;
        std::string location;
        bool tooLarge = false;
        // Runs once the headers are in, before the body. Returning false makes httplib give up
        // with Error::Canceled, so the reason is kept in `result`, `location` or `tooLarge` for
        // the checks after Get.
        auto onResponse = [&](const httplib::Response& response) {
            result.status = response.status;
            if (isRedirect(response.status)) {
                location = response.get_header_value("Location");
                return false;  // the body of a redirect is of no use
            }
            if (response.status < 200 || response.status >= 300) return false;
            if (response.has_header("Content-Length")) {
                const std::string length = response.get_header_value("Content-Length");
                char* end = nullptr;
                const unsigned long long claimed = std::strtoull(length.c_str(), &end, 10);
                // Refuses early on the server's own figure. A length that does not parse is
                // ignored here and left to onData to limit.
                if (end != length.c_str() && claimed > job.maxBytes) {
                    tooLarge = true;
                    return false;
                }
            }
            return true;
        };
        // The limit holds while receiving: nothing past it is ever stored,
        // whatever the server claimed or leaves out.
        auto onData = [&](const char* data, size_t length) {
            if (shared.stopping) return false;
            // The body never exceeds maxBytes, so this subtraction cannot wrap. With a limit of
            // 1000 and 900 bytes held, 100 more are kept and 101 are refused.
            if (length > job.maxBytes - result.body.size()) {
                tooLarge = true;
                return false;
            }
            result.body.append(data, length);
            return true;
        };

        if (!shared.attach(client.get())) return cancelled();
        const httplib::Result answer = client->Get(target.path, httplib::Headers{}, onResponse, onData);
        shared.detach(client.get());

        // Tested before any error, since a connection cut by shutdown would otherwise be reported
        // as a network failure.
        if (shared.stopping) return cancelled();
        // Canceled shows that onResponse ended the exchange after reading the headers, so
        // `location` is filled in as far as the server gave one.
        if (isRedirect(result.status) && answer.error() == httplib::Error::Canceled) {
            result.body.clear();
            if (location.empty()) {
                result.error = "the server answered " + std::to_string(result.status) + " without saying where to";
                return result;
            }
            // With a limit of 5, hops 0 to 4 are followed and the sixth redirect fails; a limit of
            // 0 refuses the first.
            if (hop >= job.limits.maxRedirects) {
                result.error = "the server redirected more than " + std::to_string(job.limits.maxRedirects) +
                               " times (the limit)";
                return result;
            }
            const std::string next = resolve(target, location);
            // A redirect target passes the same check as the first link, which split() needs at
            // the top of the next pass.
            if (auto why = refusal(next)) {
                result.error = "the server redirected to a link that is refused (" + UrlOpener::printable(next) +
                               "): " + *why;
                return result;
            }
            url = next;
            continue;
        }
        // Comes before the general error test, which would see only Canceled and lose the real
        // reason.
        if (tooLarge) {
            result.body.clear();
            result.error = "the answer is larger than the limit of " + std::to_string(job.maxBytes) + " bytes";
            return result;
        }
        // Status 0 means no headers arrived; that case falls through to the connection error
        // below.
        if (result.status != 0 && (result.status < 200 || result.status >= 300)) {
            result.body.clear();
            result.error = "the server answered " + std::to_string(result.status);
            return result;
        }
        if (!answer) {
            // A 200 answer can still break off midway: its status stays, but the partial body is
            // dropped.
            result.body.clear();
            result.error = describe(answer.error());
            return result;
        }
        return result;
    }
}

}  // namespace

// Limits are read once here, so later changes to the settings do not reach this client.
HttpClient::HttpClient(World&) : shared_(std::make_shared<HttpShared>()), limits_(HttpLimits::fromSettings()) {}

HttpClient::~HttpClient() {
    {
        std::unique_lock lock(shared_->mutex);
        shared_->stopping = true;
        // Cutting the sockets wakes a worker blocked in a read at once.
        for (httplib::ClientImpl* c : shared_->connections) c->stop();
        // Waiting releases the mutex, which the workers need to detach and leave their results.
        shared_->idle.wait_for(lock, kShutdownWait, [this] { return shared_->running == 0; });
    }
    // No further frame will deliver anything, so every request still pending is completed here as
    // stopped, even if its result had just arrived. Holders of a request then see it done rather
    // than waiting forever.
    for (auto& [id, request] : pending_) {
        request->result_ = cancelled();
        request->done_ = true;
    }
}

HttpClient& HttpClient::of(World& world) { return world.service<HttpClient>(); }

std::shared_ptr<HttpRequest> HttpClient::get(std::string url, HttpBody body) {
    auto request = std::make_shared<HttpRequest>();
    request->url_ = std::move(url);
    if (auto why = refusal(request->url_)) {
        request->result_.error = "the link is refused: " + *why;
        // A refused link comes back already done, with no thread started and no entry in pending_.
        request->done_ = true;
        return request;
    }
    Job job{request->url_, body == HttpBody::Image ? limits_.maxImageBytes : limits_.maxDocumentBytes, limits_};
    const std::uint64_t id = ++lastId_;
    {
        std::lock_guard lock(shared_->mutex);
        // Counted before the thread exists, so a fast worker cannot decrement first and the
        // destructor cannot overlook one that is starting.
        ++shared_->running;
    }
    try {
        // Captures the shared state and the job but not `this`, because the client may be
        // destroyed while the thread runs.
        std::thread([shared = shared_, job = std::move(job), id] {
            HttpResult result;
            // An exception leaving a thread's function would end the whole program, so it becomes
            // an error result.
            try {
                result = fetch(job, *shared);
            } catch (const std::exception& e) {
                result = HttpResult{};
                result.error = std::string("the download failed: ") + e.what();
            }
            // The result is stored and the count lowered under one lock, so a count of zero means
            // no result is still on its way.
            std::lock_guard lock(shared->mutex);
            shared->finished.emplace_back(id, std::move(result));
            --shared->running;
            shared->idle.notify_all();
        }).detach();
    } catch (const std::system_error& e) {
        {
            std::lock_guard lock(shared_->mutex);
            // No worker will lower the count for a thread that failed to start; left as it was, it
            // would make the destructor wait its full time.
            --shared_->running;
        }
        request->result_.error = std::string("could not start the download: ") + e.what();
        request->done_ = true;
        return request;
    }
    // The worker may have finished already; its result stays in `finished` until beginFrame, so
    // adding the entry now loses nothing. The entry shares ownership, so a download goes on even
    // if the caller drops its request.
    pending_.emplace_back(id, request);
    return request;
}

std::size_t HttpClient::pending() const { return pending_.size(); }

void HttpClient::beginFrame() {
    std::vector<std::pair<std::uint64_t, HttpResult>> finished;
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->finished.empty()) return;
        // Swapped out so that the mutex is held only briefly and workers are not kept waiting
        // during the hand-over.
        finished.swap(shared_->finished);
    }
    for (auto& entry : finished) {
        const std::uint64_t id = entry.first;
        const auto it = std::find_if(pending_.begin(), pending_.end(), [id](const auto& p) { return p.first == id; });
        if (it == pending_.end()) continue;
        // Filled in before done_ is set, so a request marked done has its final result.
        it->second->result_ = std::move(entry.second);
        it->second->done_ = true;
        pending_.erase(it);
    }
}

}  // namespace engine
