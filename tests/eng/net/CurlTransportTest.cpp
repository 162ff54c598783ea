/*
 * Sends web requests through libcurl to a real HTTP server on the loopback address and checks what
 * each end saw. The fixture puts the curl transport into a headless engine; a test sends a
 * request, then steps frames until it reports that it is done. Handlers run off the test thread,
 * so what they record is passed across under a mutex. Failures are provoked by special routes and
 * by a port where nobody listens.
 */
#include "eng/net/CurlTransport.h"

#include "eng/core/Engine.h"
#include "eng/io/Files.h"
#include "eng/io/Png.h"
#include "eng/net/WebRequest.h"
#include "eng/render/Texture.h"
#include "eng/test/Harness.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempFolder.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using eng::WebRequest;
using eng::WebRequestResult;

struct NewsItem {
    std::string title;
    int32_t priority = 0;
};
// ReadJson fills the struct by these field names, so they have to match the keys that the /news
// route sends.
ENG_RECORD(NewsItem, title, priority)

/// What the server last received.
struct Received {
    std::string method;
    std::string content_type;
    std::string token;
    std::string body;
    // One entry per multipart part, written as name=filename:content; the file name is empty for a
    // plain field.
    std::vector<std::string> files;
};

/// A real HTTP server on 127.0.0.1 (a free port) in its own thread: it answers, fails, stalls and sends
/// malformed bodies. Stalled answers are released when the server goes, so it never holds a test up long.
class LocalServer {
public:
    LocalServer()
    {
        m_server.Get("/news", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"title":"Wells reopen in Khost","priority":2})", "application/json");
            response.set_header("X-Served-By", "local");
        });
        m_server.Get("/fail", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content("the server fell over", "text/plain");
        });
        m_server.Get("/malformed", [](const httplib::Request&, httplib::Response& response) {
            // The text stops inside a string, so the exchange itself succeeds with status 200 and
            // only reading the JSON fails.
            response.set_content(R"({"title": "cut off)", "application/json");
        });
        m_server.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
            // Blocks the thread serving this request, not the test's, so the client sees an open
            // connection with no answer.
            m_http.WaitForRelease();
            response.set_content("too late", "text/plain");
        });
        m_server.Get("/picture.png", [](const httplib::Request&, httplib::Response& response) {
            // One opaque pixel. PNG is lossless, so the download test can expect exactly these
            // four numbers back.
            const std::vector<uint8_t> rgba = { 10, 20, 30, 255 };
            auto png = eng::EncodePng(1, 1, rgba);
            response.set_content(std::string(png.Value().begin(), png.Value().end()), "image/png");
        });
        // Shared by the POST and DELETE routes. It overwrites the previous record, so a test has
        // to read LastReceived before it sends the next request.
        auto record = [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(m_mutex);
            m_received.method = request.method;
            m_received.content_type = request.get_header_value("Content-Type");
            m_received.token = request.get_header_value("X-Token");
            m_received.body = request.body;
            // The record is reused; without this the delete case would still show the parts of the
            // multipart case before it.
            m_received.files.clear();
            for (const auto& [name, file] : request.files)
                m_received.files.push_back(name + "=" + file.filename + ":" + file.content);
            response.set_content("{}", "application/json");
        };
        m_server.Post("/echo", record);
        m_server.Delete("/echo", record);
        // Starts once the routes are registered, so no request can meet a half-built server.
        m_http.Start();
    }
    // The handlers hold a pointer to this object, and a copy would leave them pointing at the
    // original.
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    std::string Url(std::string_view path) const { return m_http.Url(path); }
    // Hands out a copy made under the lock, so the caller can read and sort it while the server
    // goes on.
    Received LastReceived()
    {
        std::lock_guard lock(m_mutex);
        return m_received;
    }
    int Port() const { return m_http.Port(); }

private:
    std::mutex m_mutex;
    Received m_received;
    // Last, so that it stops (and its handlers end) before the fields they use go.
    test_support::LocalHttpServer m_http;
    // Refers into m_http and so must be declared after it: members are initialised in order of
    // declaration.
    httplib::Server& m_server = m_http.server();
};

/// A port on 127.0.0.1 that is bound but not listening: connecting to it is refused.
class RefusingPort {
public:
    RefusingPort()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0 and the system picks a free one at bind; getsockname then tells
        // which.
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        // The port comes back in network byte order.
        m_port = ntohs(address.sin_port);
    }
    // The socket stays open as long as the object lives, which keeps the port taken, so no other
    // program can start listening there during the test.
    ~RefusingPort() { ::close(m_socket); }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int Port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};

/// A headless engine whose requests go over libcurl to the local server.
class CurlTransportTest : public ::testing::Test {
protected:
    void SetUp() override { harness.GetBackend().SetTransport(std::make_unique<eng::CurlTransport>()); }

    /// Steps frames, a millisecond apart, until the request is done (at most about ten seconds); answers the
    /// number of frames that ran meanwhile.
    int StepUntilDone(const WebRequest& request)
    {
        // The loop also ends at the cap, so callers have to check isDone or the result themselves.
        int frames = 0;
        while (!request.isDone() && frames < 10000) {
            harness.Step();
            ++frames;
            // Gives the server and the network real time to work; bare frames could use up the cap
            // before an answer arrives.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return frames;
    }

    // Declared before the harness and so destroyed after it: the engine goes while the server is
    // still there.
    LocalServer server;
    eng::test::Harness harness;
};

TEST_F(CurlTransportTest, ARoutineAwaitsTheServersJson)
{
    NewsItem item;
    bool finished = false;
    std::string served_by;
    // The coroutine reaches its captures through the lambda object, so fetch has to stay alive
    // until the routine has finished; starting a temporary lambda would leave it with dangling
    // captures.
    auto fetch = [&]() -> eng::Coro {
        auto request = WebRequest::Get(server.Url("/news"));
        request->timeout = 5.0f;
        co_yield request->Send();
        EXPECT_EQ(request->result(), WebRequestResult::Success) << request->error();
        EXPECT_EQ(request->responseCode(), 200);
        EXPECT_FALSE(request->ReadJson(item).HasError());
        // The server sends X-Served-By; asking in lower case shows that the lookup ignores case. A
        // missing header gives an empty string, which fails the check at the end.
        served_by = request->GetResponseHeader("x-served-by").value_or("");
        finished = true;
    };
    harness.GetEngine().Coros().Start(fetch());
    // Waits for the end of the routine, not of the request: the routine still has to be resumed
    // and read the answer after the request is done.
    for (int frame = 0; frame < 10000 && !finished; ++frame) {
        harness.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(finished);
    EXPECT_EQ(item.title, "Wells reopen in Khost");
    EXPECT_EQ(item.priority, 2);
    EXPECT_EQ(served_by, "local");
}

TEST_F(CurlTransportTest, FailedRefusedStalledAndMalformedAnswersGiveClearErrorsWithoutBlockingFrames)
{
    RefusingPort refusing;
    struct Case {
        std::string url;
        WebRequestResult result;
        // 0 when no HTTP answer arrived at all.
        int64_t code;
        const char* error; ///< Part of error(), or of the ReadJson failure when the request succeeded.
    };
    const Case cases[] = {
        { server.Url("/fail"), WebRequestResult::ProtocolError, 500, "HTTP/1.1 500 Internal Server Error" },
        { "http://127.0.0.1:" + std::to_string(refusing.Port()) + "/news", WebRequestResult::ConnectionError, 0,
            "Cannot connect to destination host" },
        { server.Url("/stall"), WebRequestResult::ConnectionError, 0, "Request timeout" },
        { server.Url("/malformed"), WebRequestResult::Success, 200, "is not the expected JSON" },
    };
    for (const Case& c : cases) {
        // Made a std::string to compare the text; two char pointers would compare addresses.
        const bool stalls = c.error == std::string("Request timeout");
        auto request = WebRequest::Get(c.url);
        // Only the stalling server should meet the timeout; a loaded machine must not turn the others into one.
        request->timeout = stalls ? 0.3f : 5.0f;
        request->Send();
        int frames = StepUntilDone(*request);
        ASSERT_TRUE(request->isDone()) << c.url;
        EXPECT_EQ(request->result(), c.result) << c.url << ": " << request->error();
        EXPECT_EQ(request->responseCode(), c.code) << c.url;
        NewsItem item;
        // Reading has to fail in each of the four cases: three have no successful answer, and the
        // malformed one does not parse.
        eng::IoResult read = request->ReadJson(item);
        EXPECT_TRUE(read.HasError()) << c.url;
        std::string said = c.result == WebRequestResult::Success ? read.ErrorText() : request->error();
        EXPECT_NE(said.find(c.error), std::string::npos) << c.url << ": " << said;
        if (stalls) {
            // 0.3 seconds with at least a millisecond per frame allows at most about 300 frames;
            // 50 leaves room for slow ones, while a Send or Step that blocked until the timeout
            // would give just a few.
            EXPECT_GT(frames, 50) << "frames must go on while the server stalls";
        }
    }
}

TEST_F(CurlTransportTest, BodiesAndHeadersReachTheServer)
{
    struct Case {
        const char* what;
        std::shared_ptr<WebRequest> request;
        const char* method;
        // Compared as a prefix, because the multipart boundary follows it. An empty string matches
        // whatever type arrives.
        const char* content_type_start;
        std::string body; ///< Empty: not compared (multipart bodies are checked by their parts).
        std::vector<std::string> files;
    };
    std::vector<Case> cases;
    cases.push_back({ "json", WebRequest::PostJson(server.Url("/echo"), R"({"zone":"Alpha"})"), "POST",
        "application/json", R"({"zone":"Alpha"})", {} });
    // In the encoded form a space becomes + and the & inside a value becomes %26, so 1&2 arrives
    // as 1%262 and is not taken for a separator.
    cases.push_back({ "form", WebRequest::PostForm(server.Url("/echo"), { { "name", "Ana Lee" }, { "x", "1&2" } }),
        "POST", "application/x-www-form-urlencoded", "name=Ana+Lee&x=1%262", {} });
    cases.push_back({ "multipart",
        WebRequest::PostMultipart(server.Url("/echo"),
            { { "title", { 'T' }, "", "" }, { "icon", { 'P', 'N', 'G' }, "icon.png", "image/png" } }),
        "POST", "multipart/form-data; boundary=", "", { "icon=icon.png:PNG", "title=:T" } });
    cases.push_back({ "delete", WebRequest::Delete(server.Url("/echo")), "DELETE", "", "", {} });
    // One at a time, since the server keeps just the last request.
    for (Case& c : cases) {
        c.request->SetRequestHeader("X-Token", "abc");
        c.request->timeout = 5.0f;
        c.request->Send();
        StepUntilDone(*c.request);
        ASSERT_EQ(c.request->result(), WebRequestResult::Success) << c.what << ": " << c.request->error();
        Received received = server.LastReceived();
        EXPECT_EQ(received.method, c.method) << c.what;
        EXPECT_TRUE(received.content_type.starts_with(c.content_type_start)) << c.what << ": " << received.content_type;
        EXPECT_EQ(received.token, "abc") << c.what;
        if (!c.body.empty()) {
            EXPECT_EQ(received.body, c.body) << c.what;
        }
        // Makes the order of the parts irrelevant. Expected lists must be in sorted order: icon
        // stands before title although title is sent first.
        std::sort(received.files.begin(), received.files.end());
        EXPECT_EQ(received.files, c.files) << c.what;
    }
}

TEST_F(CurlTransportTest, PicturesAndFilesDownload)
{
    auto picture = WebRequest::GetTexture(server.Url("/picture.png"));
    picture->Send();
    StepUntilDone(*picture);
    ASSERT_EQ(picture->result(), WebRequestResult::Success) << picture->error();
    EXPECT_EQ(picture->texture()->GetPixel32(0, 0), (eng::Color32 { 10, 20, 30, 255 }));

    test_support::TempFolder folder { "vesko-curl-downloads" };
    auto download = WebRequest::DownloadToFile(server.Url("/news"), folder.Path() / "news.json");
    download->Send();
    StepUntilDone(*download);
    ASSERT_EQ(download->result(), WebRequestResult::Success) << download->error();
    // The file must hold the body exactly as served, without any JSON processing.
    EXPECT_EQ(
        eng::ReadFileText(folder.Path() / "news.json").Value(), R"({"title":"Wells reopen in Khost","priority":2})");
}

TEST_F(CurlTransportTest, AbortingAStalledRequestEndsItAtOnce)
{
    auto request = WebRequest::Get(server.Url("/stall"));
    request->Send();
    // Gives the transfer a few frames to get under way, so that the abort meets a request the
    // transport is carrying.
    harness.Step(3);
    EXPECT_FALSE(request->isDone());
    request->Abort();
    // Checked before another frame runs: Abort itself must settle the result.
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->error(), "Request aborted");
    // The transport gets one frame to let go of the transfer.
    harness.Step();
    EXPECT_EQ(harness.GetBackend().GetTransport()->InFlight(), 0u);
}

} // namespace
