// Clients that hold connections without finishing a request: they never keep others waiting,
// and the server takes their connections back after its idle, header and body limits; kept-alive
// connections serve one request after another; one client's connections are capped.
#include <gtest/gtest.h>

#include "ServerLoad.hpp"
#include "ServerTestSupport.hpp"
#include "tools/content-server/Md5.hpp"

namespace ServerTest {
namespace {

using namespace std::chrono_literals;
using ServerLoad::Connect;
using ServerLoad::ReadResponse;
using ServerLoad::SendAll;
using ServerLoad::WaitClosed;

// Asks for the catalogue on a new connection; the status, or 0 when there was no answer.
int Fetch(int port, const std::string& path = "/my_data.xml") {
    int fd = Connect(port, 5000);
    if (fd < 0) return 0;
    std::string buffer;
    ServerLoad::Response r;
    bool ok = SendAll(fd, ServerLoad::Get(path, false)) && ReadResponse(fd, buffer, r);
    ::close(fd);
    return ok ? r.status : 0;
}

class ConnectionLimitsTest : public ::testing::Test {
protected:
    void Start(const std::function<void(Tintora::Server::ServerSettings&)>& tweak) {
        server = std::make_unique<LocalServer>(temp.path(), tweak);
        ASSERT_TRUE(server->ok()) << server->error;
        WriteFile(temp.path() / "content" / "my_data.xml", "<items/>");
        port = server->port();
    }

    TempFolder temp;
    std::unique_ptr<LocalServer> server;
    int port = -1;
};

TEST_F(ConnectionLimitsTest, SlowAndSilentSocketsNeverHoldUpOtherRequests) {
    Start(nullptr);  // the shipped limits: held sockets stay open for the whole test
    ServerLoad::Hogs hogs(port, 150, 150);
    ASSERT_EQ(hogs.Open(), 300u);
    const std::string list = ListPath("get_by=random");
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Fetch(port, i % 2 ? list : "/my_data.xml"), 200);
    }
    // All of them are held open meanwhile (the last may still be on its way in).
    for (int i = 0; i < 500 && server->server->OpenConnections() < 300; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_GE(server->server->OpenConnections(), 300u);
}

TEST_F(ConnectionLimitsTest, ASocketThatSendsNothingIsClosedAfterTheIdleLimit) {
    Start([](auto& s) { s.idleTimeout = 300ms; });
    std::vector<int> silent;
    for (int i = 0; i < 20; ++i) silent.push_back(Connect(port));
    // Half a request line is not a request yet.
    ASSERT_TRUE(SendAll(silent[0], "GET /my_da"));
    EXPECT_EQ(Fetch(port), 200);
    for (int fd : silent) {
        EXPECT_TRUE(WaitClosed(fd, 5000));
        ::close(fd);
    }
    EXPECT_EQ(Fetch(port), 200);
}

TEST_F(ConnectionLimitsTest, HeadersSentByTheByteAreCutOffAtTheHeaderLimit) {
    Start([](auto& s) {
        s.idleTimeout = 5s;
        s.headerTimeout = 400ms;
    });
    int fd = Connect(port);
    ASSERT_TRUE(SendAll(fd, "GET /my_data.xml HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
    // Each byte is progress, so only a deadline on the whole header ends this.
    bool closed = false;
    auto start = std::chrono::steady_clock::now();
    while (!closed && std::chrono::steady_clock::now() - start < 10s) {
        if (!SendAll(fd, "X")) break;
        closed = WaitClosed(fd, 50);
    }
    EXPECT_TRUE(closed || WaitClosed(fd, 1000));
    ::close(fd);
    EXPECT_EQ(Fetch(port), 200);
}

TEST_F(ConnectionLimitsTest, ABodyThatNeverEndsIsCutOffAtTheBodyLimit) {
    Start([](auto& s) { s.bodyTimeout = 400ms; });
    int fd = Connect(port);
    ASSERT_TRUE(SendAll(fd, "POST /" + Segment +
                                "/uploader/ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: multipart/form-data; "
                                "boundary=b\r\nContent-Length: 100000\r\n\r\n--b\r\n"));
    bool closed = false;
    auto start = std::chrono::steady_clock::now();
    while (!closed && std::chrono::steady_clock::now() - start < 10s) {
        if (!SendAll(fd, "x")) break;
        closed = WaitClosed(fd, 50);
    }
    EXPECT_TRUE(closed || WaitClosed(fd, 1000));
    ::close(fd);
    EXPECT_TRUE(FilesUnder(server->UploadsDir()).empty());
    EXPECT_EQ(Fetch(port), 200);
}

TEST_F(ConnectionLimitsTest, AKeptAliveConnectionServesRequestAfterRequestUntilItIdles) {
    Start([](auto& s) { s.idleTimeout = 500ms; });
    int fd = Connect(port);
    std::string buffer;
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        ServerLoad::Response r;
        ASSERT_TRUE(SendAll(fd, ServerLoad::Get(i % 2 ? ListPath("get_by=random") : "/my_data.xml")));
        ASSERT_TRUE(ReadResponse(fd, buffer, r));
        EXPECT_EQ(r.status, 200);
        EXPECT_FALSE(r.close);
    }
    // Two requests in one write come back in order.
    ASSERT_TRUE(SendAll(fd, ServerLoad::Get("/my_data.xml") + ServerLoad::Get("/missing.xml")));
    ServerLoad::Response a, b;
    ASSERT_TRUE(ReadResponse(fd, buffer, a));
    ASSERT_TRUE(ReadResponse(fd, buffer, b));
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(b.status, 404);
    EXPECT_TRUE(WaitClosed(fd, 5000));
    ::close(fd);
}

TEST_F(ConnectionLimitsTest, OneClientsConnectionsAreCapped) {
    Start([](auto& s) { s.maxConnectionsPerClient = 8; });
    std::vector<int> held;
    for (int i = 0; i < 8; ++i) held.push_back(Connect(port));
    for (int i = 0; i < 500 && server->server->OpenConnections() < 8; ++i) std::this_thread::sleep_for(10ms);
    ASSERT_EQ(server->server->OpenConnections(), 8u);
    // Accepted and closed at once, with no answer.
    EXPECT_EQ(Fetch(port), 0);
    for (int fd : held) ::close(fd);
    int status = 0;
    for (int i = 0; i < 100 && status != 200; ++i) {
        status = Fetch(port);
        if (status != 200) std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(status, 200);
}

TEST_F(ConnectionLimitsTest, UploadsInFlightShareOneMemoryBudget) {
    Start([](auto& s) {
        s.maxUploadBytes = 4000;
        s.maxUploadBytesInFlight = 3000;
    });
    auto head = [&](size_t length) {
        return "POST /" + Segment + "/uploader/ HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
               "Content-Type: multipart/form-data; boundary=B\r\nContent-Length: " + std::to_string(length) +
               "\r\n\r\n";
    };
    // A slow upload holds 2000 bytes and is not finished.
    int slow = Connect(port);
    ASSERT_TRUE(SendAll(slow, head(3500) + std::string(2000, 'x')));
    for (int i = 0; i < 500 && server->server->UploadBytesInFlight() < 2000; ++i) std::this_thread::sleep_for(10ms);
    ASSERT_EQ(server->server->UploadBytesInFlight(), 2000u);
    // A second one that would take the budget past its end is refused; nothing is kept of it.
    int second = Connect(port);
    ASSERT_TRUE(SendAll(second, head(1500) + std::string(1500, 'y')));
    std::string buffer;
    ServerLoad::Response r;
    ASSERT_TRUE(ReadResponse(second, buffer, r));
    EXPECT_EQ(r.status, 503);
    ::close(second);
    // Once the slow one is gone its bytes are free again.
    ::close(slow);
    for (int i = 0; i < 500 && server->server->UploadBytesInFlight() > 0; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(server->server->UploadBytesInFlight(), 0u);
    auto client = server->Client();
    auto res = Upload(*client, "3_color_cat", "user1", PngBytes("fits", 2500));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
}

TEST_F(ConnectionLimitsTest, AnUploadAskingToContinueIsRefusedOrTakenByItsLength) {
    Start([](auto& s) { s.maxUploadBytes = 1000; });
    // As curl sends a large form: the headers, then the body only after "100 Continue".
    const std::string png = PngBytes("curl");
    const std::string body =
        "--------------------------d74496d66958873e\r\n"
        "Content-Disposition: form-data; name=\"myimage\"; filename=\"user1.png\"\r\n"
        "Content-Type: image/png\r\n\r\n" +
        png +
        "\r\n--------------------------d74496d66958873e\r\n"
        "Content-Disposition: form-data; name=\"secret_key\"\r\n\r\n" +
        Tintora::Server::Md5Hex(WriteKey) +
        "\r\n--------------------------d74496d66958873e\r\n"
        "Content-Disposition: form-data; name=\"picture_id\"\r\n\r\n"
        "3_color_cat\r\n--------------------------d74496d66958873e--\r\n";
    auto head = [&](size_t length) {
        return "POST /" + Segment + "/uploader/ HTTP/1.1\r\nHost: 127.0.0.1\r\nExpect: 100-continue\r\n" +
               "Content-Type: multipart/form-data; boundary=------------------------d74496d66958873e\r\n" +
               "Content-Length: " + std::to_string(length) + "\r\n\r\n";
    };
    {
        int fd = Connect(port);
        ASSERT_TRUE(SendAll(fd, head(body.size())));
        std::string buffer;
        ServerLoad::Response r;
        ASSERT_TRUE(ReadResponse(fd, buffer, r));
        EXPECT_EQ(r.status, 100);
        ASSERT_TRUE(SendAll(fd, body));
        ASSERT_TRUE(ReadResponse(fd, buffer, r));
        EXPECT_EQ(r.status, 200);
        ::close(fd);
        EXPECT_EQ(ReadFile(temp.path() / "state/uploads/3_color_cat/user1.png"), png);
    }
    {
        // Far past the limit: refused before the body is sent.
        int fd = Connect(port);
        ASSERT_TRUE(SendAll(fd, head(10u * 1024u * 1024u)));
        std::string buffer;
        ServerLoad::Response r;
        ASSERT_TRUE(ReadResponse(fd, buffer, r));
        EXPECT_EQ(r.status, 413);
        EXPECT_TRUE(WaitClosed(fd, 5000));
        ::close(fd);
    }
}

}  // namespace
}  // namespace ServerTest
