/*
 * Takes batches of analytics records over HTTP, unzips and parses them, and turns accepted records
 * into text lines for an optional log. The route handler decodes first and answers 400 on failure,
 * so the log sees records from valid arrays only. The log is process-wide state shared by all
 * servers, guarded by one mutex.
 */
#include "devserver/AnalyticsCollector.h"

#include <zlib.h>

#include <functional>
#include <mutex>

#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"

namespace devserver {
namespace {

// Bodies are small; a cap keeps a hostile one from growing without limit.
constexpr size_t kMaxInflated = 16 * 1024 * 1024;

std::optional<std::string> gunzip(const std::string& data) {
  z_stream zs{};
  // Adding 16 to the window bits makes zlib expect a gzip header and trailer.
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
    // Overwrites even Z_STREAM_END, so an oversized body is rejected whichever chunk crosses the
    // cap. Truncated input also leaves the loop without Z_STREAM_END and gives nullopt.
    if (out.size() > kMaxInflated) status = Z_MEM_ERROR;
  }
  inflateEnd(&zs);
  if (status != Z_STREAM_END) return std::nullopt;
  return out;
}

std::mutex& collectorLogMutex() {
  static std::mutex mutex;
  return mutex;
}

std::function<void(const std::string&)>& collectorLog() {
  static std::function<void(const std::string&)> log;
  return log;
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

std::string analyticsRecordLine(const nlohmann::json& record) {
  std::string line = "collector:";
  for (const char* key : {"cmd", "description", "userid", "country", "timestamp"}) {
    // A record that is not an object yields just the prefix. Strings are printed without quotes;
    // other values as JSON, so 501 gives userid=501.
    auto it = record.is_object() ? record.find(key) : record.end();
    if (it == record.end()) continue;
    line += std::string(" ") + key + "=" + (it->is_string() ? it->get<std::string>() : it->dump());
  }
  return line;
}

void setAnalyticsCollectorLog(std::function<void(const std::string&)> log) {
  std::lock_guard lock(collectorLogMutex());
  collectorLog() = std::move(log);
}

void installAnalyticsCollector(DevServer& server) {
  server.router().post(kAnalyticsReportPath, [](const HttpRequest& request) {
    auto batch = decodeAnalyticsBatch(request);
    if (!batch) return HttpResponse::json({{"error", "expected a JSON array of records"}}, 400);
    {
      // The lock is held while the log runs, so the log must not call setAnalyticsCollectorLog,
      // which would lock the same mutex again.
      std::lock_guard lock(collectorLogMutex());
      if (collectorLog()) {
        for (const auto& record : *batch) collectorLog()(analyticsRecordLine(record));
      }
    }
    return HttpResponse::json({{"received", batch->size()}});
  });
}

}  // namespace devserver
