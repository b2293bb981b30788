/*
 * Drives the HTTP client against real local servers and checks how each kind of outcome is
 * reported. Handlers run on server threads while the test's own thread steps frames; an answer is
 * first queued for the main thread and its callback runs in a later frame. Most tests go through
 * Fetch for one complete request, while those about aborting, shutdown and queueing hold handles
 * or an Outcome and step frames themselves. The routes must be in place before the server starts,
 * and the gate keeps a request in flight for as long as a test needs it.
 */
#include <atomic>
#include <string>
#include <vector>

#include "engine/net/Digest.hpp"
#include "engine/net/Http.hpp"
#include "engine/net/Url.hpp"
#include "tests/engine/net/NetTestSupport.hpp"

using namespace Engine;
using namespace NetTest;

namespace {

class HttpTest : public NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        auto& s = server_.server();
        s.Get("/hello",
              [](const httplib::Request&, httplib::Response& res) { res.set_content("hello world", "text/plain"); });
        s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("nope", "text/plain");
        });
        // Blocks until the test opens the gate or the gate's own time limit passes, so a request
        // to it stays unanswered. The flag is set after the wait and tells whether the handler
        // ever got past it.
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            server_.gate.Wait();
            res.set_content("late", "text/plain");
            slowAnswered_ = true;
        });
        // Counts down one hop per request: /redirect/2 leads to /redirect/1, then /redirect/0,
        // which answers. The number in the path is therefore the number of redirects to follow.
        s.Get(R"(/redirect/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const int n = std::stoi(req.matches[1]);
            if (n == 0) {
                res.set_content("arrived", "text/plain");
            } else {
                res.set_redirect("/redirect/" + std::to_string(n - 1));
            }
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(200000, 'x'), "application/octet-stream");
        });
        // Sends 20 chunks of 10000 bytes, at offsets 0 to 190000, and ends at 200000. Chunked
        // replies carry no Content-Length, so a client can apply its cap only by counting what
        // arrives, unlike with /big.
        s.Get("/bigchunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= 200000) {
                    sink.done();
                } else {
                    const std::string chunk(10000, 'y');
                    sink.write(chunk.data(), chunk.size());
                }
                return true;
            });
        });
        // The pause keeps each request open long enough for others to pile up behind it; the
        // echoed q identifies the answer.
        s.Get("/nap", [](const httplib::Request& req, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            res.set_content(req.get_param_value("q"), "text/plain");
        });
        s.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_param_value("q"), "text/plain");
        });
        s.Post("/form",
               [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
                   if (!req.is_multipart_form_data()) {
                       res.status = 400;
                       return;
                   }
                   // The first callback opens a new part and the second adds to the latest one.
                   // The content of one part may come in several pieces, hence append rather than
                   // assign.
                   read(
                       [this](const httplib::MultipartFormData& part) {
                           parts_.push_back(part);
                           return true;
                       },
                       [this](const char* data, size_t n) {
                           parts_.back().content.append(data, n);
                           return true;
                       });
                   res.set_content("stored", "text/plain");
               });
        server_.Start();
    }

    TestServer server_;
    // Atomic because a server thread writes it while the test thread reads it.
    std::atomic<bool> slowAnswered_{false};
    std::vector<httplib::MultipartFormData> parts_;  // written by the handler before it answers
};

TEST_F(HttpTest, GetDeliversBodyAndStatusOnTheMainThread) {
    EXPECT_EQ(Http::pendingCount(), 0);
    auto out = std::make_shared<Outcome>();
    HttpHandle h = Http::Get(server_.Url("/hello"), Into(out));
    EXPECT_EQ(Http::pendingCount(), 1);
    EXPECT_FALSE(h.isDone());

    // The answer waits for the next frame start, however early it arrives.
    ASSERT_TRUE(WaitUntil([] { return MainThread::pendingCount() > 0; }));
    // Waiting ran no frames, so the answer sits in the main thread's queue. The request still
    // counts as pending until its callback has run.
    EXPECT_EQ(out->calls, 0);
    EXPECT_EQ(Http::pendingCount(), 1);
    Frame();
    ASSERT_EQ(out->calls, 1);
    EXPECT_TRUE(out->onMainThread);
    const HttpResponse& r = *out->response;
    EXPECT_EQ(r.result, HttpResult::Success);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "hello world");
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.url, server_.Url("/hello"));
    EXPECT_EQ(Http::pendingCount(), 0);
    EXPECT_TRUE(h.isDone());
    EXPECT_FLOAT_EQ(h.progress(), 1.0f);
}

// A status such as 404 is a complete exchange, so the body is still delivered alongside the error.
TEST_F(HttpTest, ErrorStatusesAreProtocolErrorsWithTheirBody) {
    const struct {
        int status;
        const char* text;
    } cases[] = {{404, "404 Not Found"}, {500, "500 Internal Server Error"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        HttpResponse r =
            Fetch([&](Http::Callback cb) { return Http::Get(server_.Url("/status/" + std::to_string(c.status)), cb); });
        EXPECT_EQ(r.result, HttpResult::ProtocolError);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.error.find(c.text), std::string::npos) << r.error;
        EXPECT_EQ(r.body, "nope");
    }
}

TEST_F(HttpTest, SlowServerTimesOut) {
    // The gate stays closed, so only the client's limit of 0.3 s can end this request within
    // Fetch's 10 s.
    HttpResponse r =
        Fetch([&](Http::Callback cb) { return Http::Get(server_.Url("/slow"), cb, {.timeoutSeconds = 0.3}); });
    EXPECT_EQ(r.result, HttpResult::ConnectionError);
    EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
    // The handler is still held at the gate, which shows that the client gave up by itself and did
    // not receive a late answer.
    EXPECT_FALSE(slowAnswered_);
}

TEST_F(HttpTest, PeerThatStallsIsDetectedWithoutATotalTimeout) {
    HttpResponse r = Fetch([&](Http::Callback cb) {
        // A total limit of 0 switches that limit off, which leaves the stall limit of 1 s as the
        // one that ends the request.
        return Http::Get(server_.Url("/slow"), cb, {.timeoutSeconds = 0, .stallSeconds = 1});
    });
    EXPECT_EQ(r.result, HttpResult::ConnectionError);
    EXPECT_NE(r.error.find("too slow"), std::string::npos) << r.error;
}

TEST_F(HttpTest, BrokenPeersGiveConnectionErrors) {
    // An empty reply makes the server read the request and close without sending a byte.
    RawServer closesAtOnce("");
    RawServer closesMidBody("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nonly a few bytes");
    const struct {
        std::string url;
        const char* text;
    } cases[] = {
        {"http://127.0.0.1:" + std::to_string(RefusingPort()) + "/", "Failed to connect"},
        {closesAtOnce.Url("/"), "Empty reply"},
        {closesMidBody.Url("/"), "transfer closed"},
        {"nosuchscheme://x/", "Protocol"},
    };
    // Each peer fails at a different stage: connecting, waiting for the first byte, or reading the
    // body; the last URL can't be requested at all. All share one result, so the error text is
    // what tells them apart, and just a fragment of it is matched.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        HttpResponse r = Fetch([&](Http::Callback cb) { return Http::Get(c.url, cb, {.timeoutSeconds = 5}); });
        EXPECT_EQ(r.result, HttpResult::ConnectionError);
        EXPECT_NE(r.error.find(c.text), std::string::npos) << r.error;
    }
}

TEST_F(HttpTest, RedirectsAreFollowedUpToTheLimit) {
    // Five redirects, 5 down to 0, are still allowed; starting at 6 takes one more and crosses the
    // limit.
    HttpResponse ok = Fetch([&](Http::Callback cb) { return Http::Get(server_.Url("/redirect/5"), cb); });
    EXPECT_EQ(ok.result, HttpResult::Success);
    EXPECT_EQ(ok.body, "arrived");

    HttpResponse tooMany = Fetch([&](Http::Callback cb) { return Http::Get(server_.Url("/redirect/6"), cb); });
    EXPECT_EQ(tooMany.result, HttpResult::ProtocolError);
    EXPECT_NE(tooMany.error.find("redirects"), std::string::npos) << tooMany.error;
}

TEST_F(HttpTest, BodiesOverTheCapFail) {
    // One path announces its 200000 bytes up front and the other does not, so the cap has to hold
    // in both cases. A body that goes over it is dropped whole, not cut to 100000 bytes.
    for (const char* path : {"/big", "/bigchunked"}) {
        SCOPED_TRACE(path);
        HttpResponse over =
            Fetch([&](Http::Callback cb) { return Http::Get(server_.Url(path), cb, {.maxBodyBytes = 100000}); });
        EXPECT_EQ(over.result, HttpResult::DataProcessingError);
        EXPECT_NE(over.error.find("limit of 100000 bytes"), std::string::npos) << over.error;
        EXPECT_TRUE(over.body.empty());

        // Without an explicit cap the same body passes, so the default limit lies at or above
        // 200000 bytes.
        HttpResponse fits = Fetch([&](Http::Callback cb) { return Http::Get(server_.Url(path), cb); });
        EXPECT_EQ(fits.result, HttpResult::Success);
        EXPECT_EQ(fits.body.size(), 200000u);
    }
}

TEST_F(HttpTest, EscapedQueryValuesReachTheServerIntact) {
    // Holds characters that would otherwise change how the query is read: & would end the value, #
    // would start a fragment, and a bare + would be decoded as a space. The last letters include a
    // two-byte UTF-8 character.
    const std::string value = "a b&c=d/e?f+g%h#i\xC3\xA9~*";
    HttpResponse r =
        Fetch([&](Http::Callback cb) { return Http::Get(server_.Url("/echo?q=" + EscapeURL(value)), cb); });
    EXPECT_EQ(r.result, HttpResult::Success);
    EXPECT_EQ(r.body, value);
}

TEST_F(HttpTest, FormPartsArriveInOrderWithTheirFileFacts) {
    // The explicit length of 17 keeps the zero byte and what follows it; without it the string
    // would end after 8 bytes.
    const std::string png("\x89PNG\r\n\x1a\n\0\xff binary", 17);
    HttpForm form;
    form.AddFile("likeimage", "", "user-1", "text/txt")
        .AddField("secret_key", Md5Hex("key"))
        .AddField("picture_id", "7_color_cat")
        .AddFile("myimage", png, "user-1.png", "image/png");
    HttpResponse r = Fetch([&](Http::Callback cb) { return Http::Post(server_.Url("/form"), form, cb); });
    ASSERT_EQ(r.result, HttpResult::Success) << r.error;
    EXPECT_EQ(r.body, "stored");

    // The empty first part must still take its place, or the indexes below would shift by one.
    ASSERT_EQ(parts_.size(), 4u);
    EXPECT_EQ(parts_[0].name, "likeimage");
    EXPECT_EQ(parts_[0].filename, "user-1");
    EXPECT_EQ(parts_[0].content_type, "text/txt");
    EXPECT_EQ(parts_[0].content, "");
    EXPECT_EQ(parts_[1].name, "secret_key");
    EXPECT_EQ(parts_[1].filename, "");
    EXPECT_EQ(parts_[1].content, Md5Hex("key"));
    EXPECT_EQ(parts_[2].name, "picture_id");
    EXPECT_EQ(parts_[2].content, "7_color_cat");
    EXPECT_EQ(parts_[3].name, "myimage");
    EXPECT_EQ(parts_[3].filename, "user-1.png");
    EXPECT_EQ(parts_[3].content_type, "image/png");
    EXPECT_EQ(parts_[3].content, png);
}

TEST_F(HttpTest, AbortedRequestNeverCallsBackAndReleasesItsCallback) {
    auto out = std::make_shared<Outcome>();
    // Counts the copies of the callback that are alive: the capture holds one reference and this
    // variable the other.
    auto token = std::make_shared<int>(0);
    Http::Callback cb = Into(out);
    HttpHandle h = Http::Get(server_.Url("/slow"), [cb, token](HttpResponse&& r) { cb(std::move(r)); });
    for (int i = 0; i < 5; ++i) Frame();
    // Two references mean that the client keeps exactly one copy of the callback while the request
    // runs.
    EXPECT_EQ(token.use_count(), 2);

    // No frame runs between the abort and the checks, so the handle's state, the pending count and
    // the callback's captures must all be settled when Abort returns.
    h.Abort();
    EXPECT_TRUE(h.isDone());
    EXPECT_TRUE(h.isAborted());
    EXPECT_EQ(Http::pendingCount(), 0);
    EXPECT_EQ(token.use_count(), 1);
    h.Abort();  // twice is harmless

    server_.gate.Open();
    // The short sleeps give the released server real time to answer, so that a late delivery would
    // be caught.
    for (int i = 0; i < 30; ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(out->calls, 0);
}

TEST_F(HttpTest, AbortBetweenArrivalAndDeliveryWins) {
    auto out = std::make_shared<Outcome>();
    HttpHandle h = Http::Get(server_.Url("/hello"), Into(out));
    ASSERT_TRUE(WaitUntil([] { return MainThread::pendingCount() > 0; }));
    // The answer is already queued for the main thread, so stopping the transfer is not enough;
    // the queued delivery must be suppressed as well.
    h.Abort();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(out->calls, 0);
    EXPECT_EQ(Http::pendingCount(), 0);
}

TEST_F(HttpTest, ShutdownStopsRequestsInFlightAndTheNextRequestStillWorks) {
    auto out = std::make_shared<Outcome>();
    // Without a total limit this request can't end by timing out, so its end is down to Shutdown.
    HttpHandle slow = Http::Get(server_.Url("/slow"), Into(out), {.timeoutSeconds = 0});
    Http::Post(server_.Url("/form"), HttpForm{}.AddField("a", "b"), Into(out));
    Frame();
    Http::Shutdown();
    EXPECT_EQ(Http::pendingCount(), 0);
    EXPECT_TRUE(slow.isAborted());
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(out->calls, 0);

    // No call to start the client again comes between, so a request after Shutdown has to bring it
    // back by itself.
    HttpResponse r = Fetch([&](Http::Callback cb) { return Http::Get(server_.Url("/hello"), cb); });
    EXPECT_EQ(r.body, "hello world");
}

// 42 requests to one server go out six at a time, in seven rounds of 150 ms; each round's
// time-out of 1 s starts when it is sent, so the last ones do not fail for having waited.
TEST_F(HttpTest, QueuedRequestsDoNotSpendTheirTimeOutWaiting) {
    // Seven rounds of 150 ms make 1050 ms, just over the limit of 1 s; a limit counted from the
    // call to Get would fail the last round.
    constexpr int kCount = 42;
    auto out = std::make_shared<Outcome>();
    std::vector<std::string> bodies;
    for (int i = 0; i < kCount; ++i)
        Http::Get(server_.Url("/nap?q=" + std::to_string(i)),
                  [out, &bodies](HttpResponse&& r) {
                      ++out->calls;
                      // Storing the error text in place of a body makes a failed request show its
                      // reason in the final comparison.
                      bodies.push_back(r.ok() ? r.body : r.error);
                  },
                  {.timeoutSeconds = 1.0});
    // Requests still waiting for their turn count as pending too. The returned handles are dropped
    // at once, which must not cancel anything.
    EXPECT_EQ(Http::pendingCount(), kCount);
    ASSERT_TRUE(RunFramesUntil([] { return Http::pendingCount() == 0; }));
    EXPECT_EQ(out->calls, kCount);
    std::vector<std::string> expected;
    for (int i = 0; i < kCount; ++i) expected.push_back(std::to_string(i));
    // Answers may arrive in any order. Both lists are sorted as text, where "10" comes before "2",
    // so they still match.
    std::sort(bodies.begin(), bodies.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(bodies, expected);
}

}  // namespace
