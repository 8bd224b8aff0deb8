/*
 * Runs the HTTP client against a loopback server that can serve, redirect, truncate, stall or
 * flood. get() hands back a shared request; a worker does the transfer and the frame loop delivers
 * the result, so the tests run frames until done() is true. A refused link is the exception and is
 * done at once. Failures arrive as results with a status, a message and an empty body, not as
 * exceptions. The remaining tests cover size limits, limits read from the settings, and closing
 * the world in the middle of a download.
 */
#include "platform/device/HttpClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/core/FrameDriver.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "support/AllocationCount.h"
#include "support/LoopbackServer.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// Short enough that a stalled server costs the suite a fraction of a second.
HttpLimits testLimits() {
    HttpLimits l;
    l.connectTimeout = 1;
    l.readTimeout = 0.3;
    l.maxRedirects = 3;
    // The document and image limits differ (1048576 and 2097152 bytes), so a test can tell which
    // of them was applied.
    l.maxDocumentBytes = 1u << 20;
    l.maxImageBytes = 2u << 20;
    return l;
}

struct HttpClientTest : ::testing::Test {
    // Members are destroyed in reverse order, so the world and its client go first and the server
    // is still there while they shut down.
    testsupport::LoopbackServer server;
    World world;
    HeadlessDriver driver{world};
    HttpClient& client = HttpClient::of(world);

    // Set before any request is made, so each test starts with the short limits.
    HttpClientTest() { client.setLimits(testLimits()); }

    // Runs frames until the request is delivered, as a routine awaiting it
    // would; the wall-clock guard only keeps a broken client from hanging
    // the suite.
    long long frames = 0;
    // Returns the result by value. Callers bind it to a const reference, which keeps the temporary
    // alive for the rest of their scope, even when the request itself was a temporary.
    HttpResult await(const std::shared_ptr<HttpRequest>& request) {
        const auto giveUp = Clock::now() + std::chrono::seconds(20);
        while (!request->done() && Clock::now() < giveUp) {
            driver.advanceFrames(1);
            ++frames;
            // Lets the threads that move the data run between frames.
            std::this_thread::yield();
        }
        EXPECT_TRUE(request->done()) << request->url();
        return request->result();
    }
};

TEST_F(HttpClientTest, AGoodAnswerArrivesWholeOnTheFrameLoop) {
    const std::string document = "<GameData><Coins RateCoins=\"100\" ShareCoins=\"50\"/></GameData>";
    std::string picture = "\x89PNG\r\n\x1a\n";
    // The length is given because the piece starts with a zero byte: built from a plain C string
    // it would be empty. A body handled as text anywhere would be cut at the same place.
    picture += std::string("\0\1\2\xff\0", 5);
    server.serve("/GameData.xml", document);
    server.serve("/img/a.png", picture);

    const auto doc = client.get(server.url("/GameData.xml"), HttpBody::Document);
    const auto img = client.get(server.url("/img/a.png"), HttpBody::Image);
    // Never delivered outside a frame, however fast the server is.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(doc->done());
    // Both requests still count as pending after the sleep, since no frame has run to deliver
    // them.
    EXPECT_EQ(client.pending(), 2u);

    const HttpResult& d = await(doc);
    EXPECT_TRUE(d.ok()) << d.error;
    EXPECT_EQ(d.status, 200);
    EXPECT_EQ(d.body, document);
    const HttpResult& i = await(img);
    EXPECT_TRUE(i.ok()) << i.error;
    EXPECT_EQ(i.body, picture) << "binary bodies come through byte for byte";
    EXPECT_EQ(client.pending(), 0u);
}

// One way for a download to fail. arrange prepares the server and returns the link; errorFragment
// need only occur somewhere in the message.
struct FaultCase {
    const char* what;
    std::function<std::string(testsupport::LoopbackServer&)> arrange;  // the link to fetch
    int status;                                                        // the final status expected
    const char* errorFragment;
};

TEST_F(HttpClientTest, EveryFaultIsAResultWithAMessage) {
    // Status 0 means that no HTTP answer was received at all. Otherwise it is the status of the
    // last answer, so a refused redirect keeps its 302.
    const FaultCase cases[] = {
        {"server down", [](auto&) { return testsupport::LoopbackServer::downUrl("/GameData.xml"); }, 0, "connect"},
        {"status 500",
         [](auto& s) {
             s.fail("/GameData.xml", 500);
             return s.url("/GameData.xml");
         },
         500, "answered 500"},
        {"missing file", [](auto& s) { return s.url("/nothing-here.xml"); }, 404, "answered 404"},
        {"truncated body",
         [](auto& s) {
             s.serve("/cut.xml", std::string(4000, 'a'));
             // The status line had arrived before the body broke off, so the result is 200 and
             // still a failure: callers have to ask ok(), not the status.
             s.truncate("/cut.xml");
             return s.url("/cut.xml");
         },
         200, "stopped sending"},
        {"redirect loop",
         [](auto& s) {
             // The path points to itself, so the limit of three redirects is what ends the chase.
             s.redirect("/loop", "/loop");
             return s.url("/loop");
         },
         302, "redirected more than 3"},
        {"redirect to a file link",
         [](auto& s) {
             s.redirect("/away", "file:///etc/passwd");
             return s.url("/away");
         },
         302, "refused"},
        {"redirect to a market link",
         [](auto& s) {
             s.redirect("/away2", "market://details?id=x");
             return s.url("/away2");
         },
         302, "not one the game downloads from"},
        {"https to a server that speaks plain http",
         [](auto& s) {
             s.serve("/GameData.xml", "<GameData/>");
             const std::string plain = s.url("/GameData.xml");
             // substr(4) drops "http" and keeps "://" and the rest, which gives the same host and
             // port under https.
             return "https" + plain.substr(4);
         },
         0, "secure connection"},
        {"redirect without a Location", [](auto& s) {
             s.redirect("/nowhere", "");
             return s.url("/nowhere");
         },
         302, "without saying where"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto request = client.get(c.arrange(server), HttpBody::Document);
        const HttpResult& r = await(request);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.error.find(c.errorFragment), std::string::npos) << r.error;
        // Holds for the truncated case too: the part that did arrive is not handed out.
        EXPECT_TRUE(r.body.empty());
    }
}

TEST_F(HttpClientTest, RedirectsWithinTheLimitAreFollowedAndEachHopIsAsked) {
    server.serve("/docs/GameData.xml", "<GameData/>");
    // /a to /b to /c to /docs/GameData.xml makes three redirects, exactly the limit in
    // testLimits().
    server.redirect("/a", "/b", 301);
    server.redirect("/b", server.url("/c"), 307);  // absolute
    server.redirect("/c", "docs/GameData.xml");     // relative to /c's folder
    const HttpResult& r = await(client.get(server.url("/a"), HttpBody::Document));
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.body, "<GameData/>");
    EXPECT_EQ(server.requested(), (std::vector<std::string>{"/a", "/b", "/c", "/docs/GameData.xml"}));

    // One more hop than allowed.
    server.redirect("/d", "/a");
    const HttpResult& over = await(client.get(server.url("/d"), HttpBody::Document));
    EXPECT_FALSE(over.ok());
    // Starting at /d takes four redirects, so the last is not followed; the count of 1 comes from
    // the first download.
    EXPECT_EQ(server.requestCount("/docs/GameData.xml"), 1);
}

TEST_F(HttpClientTest, LinksThatAreNotWebLinksAreRefusedAtOnce) {
    // Other schemes, a missing host, a user name and password, a space, an empty link and one
    // without a scheme: each is refused on its own form, before any connection.
    const char* links[] = {"ftp://127.0.0.1/GameData.xml", "file:///etc/passwd", "market://details?id=a",
                           "http://", "http://user:pw@127.0.0.1/", "http://127.0.0.1/a b", "", "GameData.xml"};
    for (const char* link : links) {
        SCOPED_TRACE(link);
        const auto request = client.get(link, HttpBody::Document);
        EXPECT_TRUE(request->done()) << "refused before any frame";
        EXPECT_FALSE(request->result().ok());
        EXPECT_EQ(request->result().status, 0);
    }
    // Refused links do not stay in the queue, and the server saw none of them.
    EXPECT_EQ(client.pending(), 0u);
    EXPECT_TRUE(server.requested().empty());
}

TEST_F(HttpClientTest, AStalledServerIsBoundedByTheReadTimeoutWhileFramesGoOn) {
    server.serve("/GameData.xml", "<GameData/>");
    // The stall of 30 s is far longer than the read timeout of 0.3 s, so the two are easy to tell
    // apart in the measured wait.
    server.stall("/GameData.xml", 30);
    const auto start = Clock::now();
    const HttpResult& r = await(client.get(server.url("/GameData.xml"), HttpBody::Document));
    const double waited = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("stopped sending"), std::string::npos) << r.error;
    EXPECT_LT(waited, 5.0) << "bounded by the 0.3 s read timeout, not the 30 s stall";
    // await() counts the frames it runs; a client that blocked the loop until the timeout would
    // leave this near zero.
    EXPECT_GT(frames, 10) << "the game kept running frames during the wait";
}

// The largest block allocated while a download runs, on any thread.
std::atomic<std::size_t> g_largestBlock{0};
// Called on whichever thread allocates, so it keeps the maximum without a lock and does not
// allocate itself.
void noteBlock(void*, std::size_t bytes) {
    std::size_t seen = g_largestBlock.load();
    // A failed exchange reloads seen with the current value. If this block has 300 bytes and
    // another thread has just stored 500, seen becomes 500 and the loop ends with the larger value
    // kept.
    while (bytes > seen && !g_largestBlock.compare_exchange_weak(seen, bytes)) {
    }
}

TEST_F(HttpClientTest, AHugeBodyIsRefusedAtTheLimitWithoutEverBeingHeld) {
    constexpr std::uint64_t kHundredMegabytes = std::uint64_t{100} << 20;
    // With a declared length the size can be known before the body arrives. A chunked body
    // declares none, so the client has to count what it receives.
    server.huge("/with-length.xml", kHundredMegabytes);
    server.huge("/chunked.xml", kHundredMegabytes, /*chunked=*/true);
    server.huge("/big.png", kHundredMegabytes, /*chunked=*/true);
    // The limit is both the number expected in the message and the base of the allocation bound:
    // for a document, 2 * 1048576 + 4096 is 2101248 bytes.
    const struct {
        const char* path;
        HttpBody body;
        std::size_t limit;
    } cases[] = {
        {"/with-length.xml", HttpBody::Document, testLimits().maxDocumentBytes},
        {"/chunked.xml", HttpBody::Document, testLimits().maxDocumentBytes},
        {"/big.png", HttpBody::Image, testLimits().maxImageBytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The server's counter runs on across the cases, so each one compares the difference. It
        // must stay below a quarter of the body, 26214400 bytes, which leaves room for data
        // already buffered on the way.
        const std::uint64_t sentBefore = server.hugeBytesSent();
        // Cleared before the hook is set, so a large block from the case before does not count
        // here.
        g_largestBlock = 0;
        testsupport::setAllocationHook(noteBlock);
        const HttpResult& r = await(client.get(server.url(c.path), c.body));
        // Removed before the checks, whose own strings would otherwise be measured too.
        testsupport::setAllocationHook(nullptr);
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error.find("larger than the limit of " + std::to_string(c.limit)), std::string::npos) << r.error;
        EXPECT_TRUE(r.body.empty());
        // A string grown to the limit may have reserved up to twice it; a
        // body let through would need blocks of tens of megabytes.
        EXPECT_LE(g_largestBlock.load(), 2 * c.limit + 4096);
        // The client hung up instead of draining the stream.
        EXPECT_LT(server.hugeBytesSent() - sentBefore, kHundredMegabytes / 4);
    }
}

TEST_F(HttpClientTest, BodiesUpToTheLimitAreKeptAndOneByteMoreIsNot) {
    const std::size_t limit = 1000;
    HttpLimits l = testLimits();
    // The image limit stays at 2097152, so the 1001-byte file that is too large as a document
    // passes as an image at the end.
    l.maxDocumentBytes = limit;
    client.setLimits(l);
    server.serve("/exact.xml", std::string(limit, 'e'));
    server.serve("/over.xml", std::string(limit + 1, 'o'));
    const HttpResult& exact = await(client.get(server.url("/exact.xml"), HttpBody::Document));
    EXPECT_TRUE(exact.ok()) << exact.error;
    EXPECT_EQ(exact.body.size(), limit);
    const HttpResult& over = await(client.get(server.url("/over.xml"), HttpBody::Document));
    EXPECT_FALSE(over.ok());
    // The image limit is the other one.
    const HttpResult& asImage = await(client.get(server.url("/over.xml"), HttpBody::Image));
    EXPECT_TRUE(asImage.ok()) << asImage.error;
}

TEST_F(HttpClientTest, LimitsComeFromTheSettings) {
    Settings& s = Settings::current();
    ASSERT_TRUE(s.set("http.read_timeout", 0.5));
    ASSERT_TRUE(s.set("http.max_redirects", 7));
    ASSERT_TRUE(s.set("http.max_document_bytes", std::int64_t{2048}));
    // The refused value must not replace the 7 set above, which the check of maxRedirects
    // confirms.
    EXPECT_FALSE(s.setFromText("http.max_redirects", "-1")) << "outside its range";
    const HttpLimits l = HttpLimits::fromSettings();
    EXPECT_DOUBLE_EQ(l.readTimeout, 0.5);
    EXPECT_EQ(l.maxRedirects, 7);
    EXPECT_EQ(l.maxDocumentBytes, 2048u);
    // This setting was not touched, so it has to agree with the default built into HttpLimits.
    EXPECT_EQ(l.maxImageBytes, HttpLimits{}.maxImageBytes);
    // Put back for the other tests of this process.
    const HttpLimits d;
    s.set("http.read_timeout", d.readTimeout);
    s.set("http.max_redirects", d.maxRedirects);
    s.set("http.max_document_bytes", std::int64_t(d.maxDocumentBytes));
}

TEST(HttpClientShutdownTest, ClosingTheGameDuringAStallIsQuickAndLeavesRequestsValid) {
    testsupport::LoopbackServer server;
    server.serve("/slow.xml", "late");
    server.stall("/slow.xml", 30);
    // Declared outside the block, so the request outlives the world and client that made it and
    // can be read afterwards.
    std::shared_ptr<HttpRequest> request;
    const auto start = Clock::now();
    {
        World world;
        HttpLimits l = testLimits();
        l.readTimeout = 30;  // only the shutdown can end this one early
        HttpClient::of(world).setLimits(l);
        request = HttpClient::of(world).get(server.url("/slow.xml"), HttpBody::Document);
        // Let the worker reach the server.
        const auto reached = Clock::now() + std::chrono::seconds(5);
        // Without this wait the world might close before the download had begun, and the test
        // would not cover a transfer under way.
        while (server.requestCount("/slow.xml") == 0 && Clock::now() < reached)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_EQ(server.requestCount("/slow.xml"), 1);
    }
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    // Covers start, wait and shutdown together. Both the stall and the read timeout last 30 s, so
    // a shutdown that waited for either would fail here.
    EXPECT_LT(took, 3.0);
    // Closing finishes the outstanding request with an error, so whoever still holds it does not
    // wait for ever.
    ASSERT_TRUE(request->done());
    EXPECT_FALSE(request->result().ok());
    EXPECT_NE(request->result().error.find("closing"), std::string::npos) << request->result().error;
}

}  // namespace
}  // namespace engine
