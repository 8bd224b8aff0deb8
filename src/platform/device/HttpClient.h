#pragma once
// Plain HTTP GET for the documents and pictures the game downloads. A request
// runs on a worker thread of its own; its result is handed over in the
// frame's first pass, so everything the game sees of it happens on the frame
// loop. Nothing a server sends can stop the game: timeouts bound the wait,
// redirects are counted, bodies are cut off at a size limit before they are
// stored, and only http and https are spoken. Every failure is a result with
// a message, never an exception.
//
//   auto request = engine::HttpClient::of(world).get(url, engine::HttpBody::Document);
//   co_await engine::WaitUntil([&request] { return request->done(); });
//   if (!request->result().ok()) ...

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Subsystem.h"

namespace engine {

class World;
struct HttpShared;

// What a body is for, which chooses its size limit.
enum class HttpBody { Document, Image };

// From the settings "http.*", read when the client is made.
struct HttpLimits {
    double connectTimeout = 5;  // seconds
    double readTimeout = 10;    // seconds, between two reads
    int maxRedirects = 3;
    std::size_t maxDocumentBytes = 1u << 20;
    std::size_t maxImageBytes = 8u << 20;

    static HttpLimits fromSettings();
};

struct HttpResult {
    int status = 0;      // the final response's status; 0 when none came
    std::string body;    // empty unless ok()
    std::string error;   // why not, in words a log line can carry; empty when ok()

    bool ok() const { return error.empty(); }
};

class HttpRequest {
public:
    // The result has reached the frame loop.
    bool done() const { return done_; }
    const HttpResult& result() const { return result_; }
    const std::string& url() const { return url_; }

private:
    friend class HttpClient;
    std::string url_;
    HttpResult result_;
    bool done_ = false;
};

class HttpClient : public Subsystem {
public:
    explicit HttpClient(World& world);
    // Cuts the downloads still running and waits a moment at most for their
    // workers; a request not yet delivered is done with an error.
    ~HttpClient() override;

    // The world's client, made on first use.
    static HttpClient& of(World& world);

    // Starts a GET. A link that is refused (scheme, form, length) is done at
    // once with its error. The request stays valid as long as the caller
    // keeps it, whatever becomes of the client.
    std::shared_ptr<HttpRequest> get(std::string url, HttpBody body);

    // Requests started and not yet delivered.
    std::size_t pending() const;

    const HttpLimits& limits() const { return limits_; }
    void setLimits(const HttpLimits& limits) { limits_ = limits; }

    // Delivers the results the workers have finished.
    void beginFrame() override;

private:
    std::shared_ptr<HttpShared> shared_;
    HttpLimits limits_;
    std::vector<std::pair<std::uint64_t, std::shared_ptr<HttpRequest>>> pending_;  // in start order
    std::uint64_t lastId_ = 0;
};

}  // namespace engine
