#include "platform/http/http_client.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/loopback_server.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::HttpClient;
using platform::HttpRequest;
using platform::HttpResponse;
using Result = HttpResponse::Result;
using testsupport::LoopbackServer;
using Reply = LoopbackServer::Reply;

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int FilesIn(const std::string& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

TEST(HttpClient, DownloadsLandWholeOrNotAtAll) {
    LoopbackServer server;
    const std::string video(5000, 'v');
    server.Route("/video.mp4", Reply().Body(video));
    server.Route("/missing", Reply().Status(404).Body("gone"));
    server.Route("/broken", Reply().Status(500).Body("oops"));
    server.Route("/short", Reply().Body(video).SendOnly(1200));
    server.Route("/slow", Reply().Body(video).Delay(3000));
    server.Route("/to-file", Reply().Status(302).Header("Location", "file:///etc/hostname"));
    server.Route("/to-video", Reply().Status(302).Header("Location", server.Url("/video.mp4")));
    server.Route("/huge", Reply().Body(std::string(9000, 'h')));

    struct Case {
        const char* name;
        std::string url;
        Result result;
        const char* errorFragment;
    };
    const Case cases[] = {
        {"served", server.Url("/video.mp4"), Result::Success, ""},
        {"redirect to http", server.Url("/to-video"), Result::Success, ""},
        {"404", server.Url("/missing"), Result::ProtocolError, "HTTP 404"},
        {"500", server.Url("/broken"), Result::ProtocolError, "HTTP 500"},
        {"refused port", "http://127.0.0.1:" + std::to_string(LoopbackServer::RefusedPort()) + "/x",
         Result::ConnectionError, ""},
        {"body cut short", server.Url("/short"), Result::ConnectionError, ""},
        {"slow server", server.Url("/slow"), Result::ConnectionError, ""},
        {"redirect to file", server.Url("/to-file"), Result::ConnectionError, ""},
        {"file address", "file:///etc/hostname", Result::ConnectionError, "only http and https"},
        {"over the size cap", server.Url("/huge"), Result::ConnectionError, "larger than 8000 bytes"},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        HttpRequest request;
        request.url = c.url;
        request.totalTimeoutMs = 500;
        request.maxBodyBytes = 8000;
        request.saveTo = dir.File("cache1.mp4");
        HttpResponse response = HttpClient::Send(request);
        EXPECT_EQ(response.result, c.result) << c.name << ": " << response.error;
        EXPECT_NE(response.error.find(c.errorFragment), std::string::npos)
            << c.name << ": " << response.error;
        if (c.result == Result::Success) {
            EXPECT_EQ(Read(dir.File("cache1.mp4")), video) << c.name;
            EXPECT_EQ(FilesIn(dir.path()), 1) << c.name;
        } else {
            EXPECT_EQ(FilesIn(dir.path()), 0) << c.name << ": no file, partial or final";
        }
    }
}

TEST(HttpClient, AFailedDownloadKeepsTheFileItWouldHaveReplaced) {
    LoopbackServer server;
    server.Route("/short", Reply().Body(std::string(4000, 'n')).SendOnly(100));
    testsupport::TempDir dir;
    std::ofstream(dir.File("cache3.mp4")) << "older video";
    HttpRequest request;
    request.url = server.Url("/short");
    request.saveTo = dir.File("cache3.mp4");
    EXPECT_FALSE(HttpClient::Send(request).ok());
    EXPECT_EQ(Read(dir.File("cache3.mp4")), "older video");
    EXPECT_EQ(FilesIn(dir.path()), 1);
}

TEST(HttpClient, PostsABodyAndReadsRetryAfter) {
    LoopbackServer server;
    server.Route("/collect", Reply().Status(429).Header("Retry-After", "120"));
    HttpRequest request;
    request.url = server.Url("/collect");
    request.body = R"({"events":[]})";
    HttpResponse response = HttpClient::Send(request);
    EXPECT_EQ(response.result, Result::ProtocolError);
    EXPECT_EQ(response.status, 429);
    EXPECT_EQ(response.retryAfterSeconds, 120);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "POST");
    EXPECT_EQ(server.requests()[0].body, R"({"events":[]})");
}

TEST(HttpClient, RedactedAddressesMaskTheUserAndQuery) {
    EXPECT_EQ(HttpClient::Redacted("https://user:secret@host:8080/path/x?key=abc#frag"),
              "https://***@host:8080/path/x?***#***");
    EXPECT_EQ(HttpClient::Redacted("http://host"), "http://host");
    EXPECT_TRUE(HttpClient::IsHttpAddress("HTTPS://host/"));
    EXPECT_FALSE(HttpClient::IsHttpAddress("ftp://host/"));
    EXPECT_FALSE(HttpClient::IsHttpAddress("/tmp/config.json"));
}

}  // namespace
