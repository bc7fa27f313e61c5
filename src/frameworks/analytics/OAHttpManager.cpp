/*
 * Turns a JSON string into one POST and reports the outcome as a bool. Compression happens on the
 * calling thread, before the request is handed to the main loop. No state is kept between calls
 * and a failed upload is not repeated here, so the caller must keep its data until the completion
 * says true.
 */
#include "frameworks/analytics/OAHttpManager.h"

#include <zlib.h>

#include <memory>

#include "frameworks/analytics/OALogger.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HTTPURLResponse.h"
#include "platform/net/URLRequest.h"
#include "platform/net/URLSession.h"

namespace tolvan {

OAHttpManager::OAHttpManager(std::string url) : url_(std::move(url)), logger_(OALogger::sharedInstance()) {}

platform::Bytes OAHttpManager::gzipped(std::string_view data) {
  if (data.empty() || (data.size() >= 2 && uint8_t(data[0]) == 0x1F && uint8_t(data[1]) == 0x8B)) {
    return platform::toBytes(data);
  }
  z_stream zs{};
  // Adding 16 to the 15 window bits makes zlib write a gzip header and trailer instead of its own,
  // which is what the Content-Encoding header announces.
  if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    return {};
  }
  // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH has room to
  // complete.
  platform::Bytes out(deflateBound(&zs, static_cast<uLong>(data.size())));
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  const int status = deflate(&zs, Z_FINISH);
  // Any status but Z_STREAM_END gives an empty result, not a cut-off stream.
  out.resize(status == Z_STREAM_END ? zs.total_out : 0);
  deflateEnd(&zs);
  return out;
}

void OAHttpManager::postJSONData(std::string json, bool compress,
                                 std::function<void(bool)> completion) const {
  platform::net::URLRequest request(url_);
  request.method = "POST";
  request.setHeader("Content-Type", "application/json");
  request.setHeader("Accept", "application/json");
  if (compress) {
    request.setHeader("Content-Encoding", "gzip");
    request.setBody(gzipped(json));
  } else {
    request.setBody(std::string_view(json));
  }
  // Tasks are made on the main loop; the completion arrives there too.
  platform::dispatchMain(
      [request = std::move(request), completion = std::move(completion), &logger = logger_]() {
        auto task = platform::net::URLSession::shared().dataTask(
            request,
            [completion, &logger](const std::optional<platform::net::HTTPURLResponse>& response,
                                  const platform::Bytes& body, const std::optional<platform::Error>& error) {
              // No response at all counts as status 0 and so as failure, as does a 204.
              const int status = response ? response->statusCode : 0;
              logger.log("Response status " + std::to_string(status) + " " + platform::toString(body) + " " +
                         (error ? error->describe() : std::string("(null)")));
              completion(status == 200);
            });
        task->resume();
      });
}

}  // namespace tolvan
