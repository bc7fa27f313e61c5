/*
 * Builds a small JSON configuration from the server's own base addresses, serves it at a fixed
 * path and has the messenger announce it, signed, as a client data file.
 */
#include "devserver/DemoServerConfig.h"

#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"
#include "devserver/HttpMessage.h"
#include "devserver/HttpRouter.h"
#include "devserver/Messenger.h"
#include "devserver/PictureHost.h"

namespace devserver {
namespace {

constexpr std::uint32_t kLiveConfigFileID = 2;
constexpr std::uint32_t kLiveConfigVersion = 1;

}  // namespace

std::string demoServerConfig(const DevServer& server) {
  return nlohmann::json{{"oldAvatarCustomURL", server.httpsBaseURL() + PictureHost::kCustomAvatarPrefix},
                        {"defaultCDN", server.httpBaseURL() + "/"},
                        // One region-free CDN: every server region reads the default.
                        {"downloadCDN", nlohmann::json::object()}}
      .dump();
}

void publishDemoServerConfig(DevServer& server) {
  const std::string contents = demoServerConfig(server);
  // The handler keeps its own copy of the text, so the bytes served stay the ones signed below.
  server.router().get(kDemoServerConfigPath,
                      [contents](const HttpRequest&) { return HttpResponse::text(contents); });
  Messenger::ClientFile file;
  file.fileID = kLiveConfigFileID;
  file.version = kLiveConfigVersion;
  file.url = server.httpBaseURL() + kDemoServerConfigPath;
  file.signature = server.messenger().signClientFile(contents);
  // Takes the same two constants as `file`, so the init reply and the update answer name one id
  // and version.
  server.messenger().setInitUpdatedFiles({{kLiveConfigFileID, kLiveConfigVersion}});
  server.messenger().setUpdateFiles({file});
}

}  // namespace devserver
