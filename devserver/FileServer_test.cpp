/*
 * Runs the file server behind its HTTPS listener and drives it with the platform's URLSession, as
 * a client would. send turns the asynchronous data task into a plain Reply, announce and chunk
 * build the two kinds of upload request on top of it, and upload joins them into a whole transfer.
 * The tests compare the replies with what the server object then holds. Each test gets its own
 * fixture, and so its own server and files.
 */
#include "devserver/FileServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"
#include "platform/foundation/PercentEncoding.h"
#include "platform/net/MultipartFormData.h"
#include "platform/net/TrustSettings.h"
#include "platform/net/URLSession.h"
#include "platform/testing/PlatformTest.h"

namespace devserver {
namespace {

using platform::net::URLRequest;

struct Reply {
  int status = 0;
  std::string body;
  platform::net::HTTPHeaders headers;
  // Text that is not JSON gives a discarded value here instead of an exception.
  nlohmann::json json() const { return nlohmann::json::parse(body, nullptr, false); }
};

class FileServerTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    server_.start();
    // The session has to accept the test server's certificate. The setting is static and not part
    // of the fixture, so TearDown takes it back for the tests that follow.
    platform::net::TrustSettings::setCAFile(server_.caFile());
  }
  void TearDown() override {
    platform::net::TrustSettings::setCAFile(std::nullopt);
    PlatformTest::TearDown();
  }

  Reply send(URLRequest r) {
    // The callback writes to this local by reference, so send waits in runUntil until it has run.
    // When no response came, the status stays 0.
    std::optional<Reply> reply;
    session_
        .dataTask(r,
                  [&](auto& response, auto& body, auto&) {
                    Reply out;
                    if (response) {
                      out.status = response->statusCode;
                      out.headers = response->headers;
                    }
                    out.body = std::string(platform::asStringView(body));
                    reply = out;
                  })
        ->resume();
    EXPECT_TRUE(runUntil([&] { return reply.has_value(); }));
    return reply.value_or(Reply{});
  }
  std::string url(const std::string& path) { return server_.httpsBaseURL() + FileServer::kPrefix + path; }

  Reply announce(const std::string& name, int chunks, bool thumbnail, const std::string& token = "key") {
    URLRequest r(url("/upload"));
    r.method = "POST";
    platform::FormPairs form = {{"sender", "7"},    {"token", token},
                                {"filename", name}, {"chunknum", std::to_string(chunks)},
                                {"chunksize", "4"}, {"app", "4"}};
    if (thumbnail) form.push_back({"tn", "_tn"});
    r.setHeader("Content-Type", "application/x-www-form-urlencoded");
    r.setBody(platform::formEncode(form));
    return send(r);
  }
  Reply chunk(const std::string& requestID, int chunkID, const std::string& part, const std::string& bytes) {
    platform::net::MultipartFormData form("KWFileClientManager");
    form.addField("requestID", requestID);
    form.addField("chunkID", std::to_string(chunkID));
    form.addFile(part, " ", "image/jpeg", platform::toBytes(bytes));
    URLRequest r(url("/upload"));
    r.method = "POST";
    r.setHeader("Content-Type", form.contentType());
    r.setBody(form.body());
    return send(r);
  }
  // Announces and sends every chunk; the last reply.
  Reply upload(const std::string& content, const std::string& thumbnail = "") {
    // The two sizes are rounded up separately, since the thumbnail starts a chunk of its own. With
    // 8193 and 100 bytes c is 3 and t is 1, so chunk 3 is the thumbnail's first.
    const int c = static_cast<int>((content.size() + 4095) / 4096),
              t = static_cast<int>((thumbnail.size() + 4095) / 4096);
    Reply reply = announce(FileServer::fileNameFor(content), c + t, !thumbnail.empty());
    if (reply.json().value("FileExist", false)) return reply;
    for (int n = 0; n < c + t && reply.status == 200; ++n) {
      const bool isContent = n < c;
      const std::string& from = isContent ? content : thumbnail;
      size_t index = static_cast<size_t>(isContent ? n : n - c);
      // The id comes from the reply before, because the server may hand out a new one with each
      // chunk. The last reply has no RequestID, and the loop ends there.
      reply = chunk(reply.json()["RequestID"].get<std::string>(), n, isContent ? "file" : "_tn",
                    from.substr(index * 4096, 4096));
    }
    return reply;
  }

  DevServer server_;
  platform::net::URLSession session_;
};

// The pattern repeats after 251 bytes, which does not divide 4096, so neighbouring chunks differ
// and swapped ones would show in the comparison.
std::string bytesOf(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i * 31 % 251);
  return s;
}

TEST_F(FileServerTest, ChunkedUploadsStoreTheFileAndItsThumbnail) {
  const std::string content = bytesOf(8193), thumbnail = bytesOf(100);
  const std::string name = FileServer::fileNameFor(content);
  EXPECT_EQ(name.substr(32), "0000000000002001" + std::string(16, '0'));  // 8193 = 0x2001, then padding
  // With rotation on, a client that kept its first id would be refused with 404 at the second
  // chunk.
  server_.fileServer().setRotateRequestIDs(true);
  Reply last = upload(content, thumbnail);
  ASSERT_EQ(last.status, 200) << last.body;
  EXPECT_EQ(last.json()["FileName"], name);
  EXPECT_EQ(last.json()["ChunkID"], 3);
  EXPECT_EQ(server_.fileServer().chunkRequests(),
            4u);  // 3 content chunks, the last of 1 byte, and 1 thumbnail chunk
  EXPECT_EQ(server_.fileServer().file(name), content);
  EXPECT_EQ(server_.fileServer().file(name + "_tn"), thumbnail);

  // Announced again: the server has it, nothing is sent.
  Reply again = announce(name, 3, true);
  EXPECT_EQ(again.json()["FileExist"], true);
  EXPECT_FALSE(again.json().contains("RequestID"));
}

TEST_F(FileServerTest, DownloadsInPiecesAndHeadChecks) {
  const std::string content = bytesOf(5000);
  const std::string name = FileServer::fileNameFor(content);
  server_.fileServer().putFile(name, content);

  URLRequest head(url("/download/" + name + "?user_id=7"));
  head.method = "HEAD";
  Reply exists = send(head);
  EXPECT_EQ(exists.status, 200);
  EXPECT_EQ(exists.headers.get("Content-Length"), "5000");
  server_.fileServer().removeFile(name);
  EXPECT_EQ(send(head).status, 404);
  server_.fileServer().putFile(name, content);

  std::string assembled;
  // The second range, 4096 to 8191, reaches past the end and brings the 904 bytes that are left.
  for (size_t from = 0; from < content.size(); from += 4096) {
    URLRequest piece(url("/download/" + name));
    piece.setHeader("Range", "bytes=" + std::to_string(from) + "-" + std::to_string(from + 4095));
    Reply r = send(piece);
    ASSERT_EQ(r.status, 206);
    assembled += r.body;
  }
  EXPECT_EQ(assembled, content);
  URLRequest tooLarge(url("/download/" + name));
  // Cut to the file it still covers 5000 bytes, more than one piece may hold.
  tooLarge.setHeader("Range", "bytes=0-8191");
  EXPECT_EQ(send(tooLarge).status, 416);
  EXPECT_EQ(send(URLRequest(url("/download/" + name))).body, content);
}

TEST_F(FileServerTest, BadAnnouncesAndChunksAreRefused) {
  const std::string content = bytesOf(5000);
  const std::string name = FileServer::fileNameFor(content);
  struct Case {
    std::string name;
    int chunks;
    std::string token;
    int status;
  };
  // 5000 bytes need exactly 2 chunks without a thumbnail, so 1 and 3 are refused. The empty token
  // is caught before the parameters are looked at, hence 403.
  for (const Case& c : std::vector<Case>{
           {name, 2, "", 403}, {"abc", 2, "key", 400}, {name, 1, "key", 400}, {name, 3, "key", 400}}) {
    SCOPED_TRACE(c.status);
    Reply r = announce(c.name, c.chunks, false, c.token);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.json()["ErrorCode"], c.status);
  }

  // One upload serves all the steps below: the refusals leave it waiting for chunk 0, until the
  // 200 moves it on to chunk 1.
  const std::string id = announce(name, 2, false).json()["RequestID"];
  EXPECT_EQ(chunk(id, 1, "file", content.substr(4096)).status, 400);  // out of order
  EXPECT_EQ(chunk(id, 0, "file", bytesOf(4097)).status, 400);         // over 4,096 bytes
  EXPECT_EQ(chunk("nope", 0, "file", content.substr(0, 4096)).status, 404);
  server_.fileServer().failNextChunks(1);
  EXPECT_EQ(chunk(id, 0, "file", content.substr(0, 4096)).status, 500);
  ASSERT_EQ(chunk(id, 0, "file", content.substr(0, 4096)).status, 200);
  // Bytes that do not match the announced digest are not stored.
  EXPECT_EQ(chunk(id, 1, "file", std::string(904, 'x')).status, 400);
  // The 904 bytes sent complete the announced 5000, so it was the digest that failed.
  EXPECT_FALSE(server_.fileServer().file(name));
}

}  // namespace
}  // namespace devserver
