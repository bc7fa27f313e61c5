#include "devserver/AnalyticsCollector.h"

#include <zlib.h>

#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"

namespace devserver {
namespace {

// Bodies are small; a cap keeps a hostile one from growing without limit.
constexpr size_t kMaxInflated = 16 * 1024 * 1024;

std::optional<std::string> gunzip(const std::string& data) {
  z_stream zs{};
  if (inflateInit2(&zs, 15 + 16) != Z_OK) return std::nullopt;
  std::string out;
  char buffer[16384];
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(data.size());
  int status = Z_OK;
  while (status == Z_OK) {
    zs.next_out = reinterpret_cast<Bytef*>(buffer);
    zs.avail_out = sizeof buffer;
    status = inflate(&zs, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - zs.avail_out);
    if (out.size() > kMaxInflated) status = Z_MEM_ERROR;
  }
  inflateEnd(&zs);
  if (status != Z_STREAM_END) return std::nullopt;
  return out;
}

}  // namespace

std::optional<nlohmann::json> decodeAnalyticsBatch(const HttpRequest& request) {
  std::optional<std::string> text = request.body;
  if (request.header("Content-Encoding").value_or("") == "gzip") text = gunzip(request.body);
  if (!text) return std::nullopt;
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_array()) return std::nullopt;
  return json;
}

void installAnalyticsCollector(DevServer& server) {
  server.router().post(kAnalyticsReportPath, [](const HttpRequest& request) {
    auto batch = decodeAnalyticsBatch(request);
    if (!batch) return HttpResponse::json({{"error", "expected a JSON array of records"}}, 400);
    return HttpResponse::json({{"received", batch->size()}});
  });
}

}  // namespace devserver
