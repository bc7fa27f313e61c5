#pragma once
// The analytics collector: POST "/report/" with a JSON array of records,
// plain or gzip ("Content-Encoding: gzip"). It answers 200 for a well-formed
// array and 400 otherwise; faults on "/report/" give 500 or no answer. What it
// received is in the request log; decodeAnalyticsBatch reads it back.

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace devserver {

class DevServer;
struct HttpRequest;

inline constexpr const char* kAnalyticsReportPath = "/report/";

void installAnalyticsCollector(DevServer& server);
// The JSON array a collector request carried, unzipped; nullopt when it is not one.
std::optional<nlohmann::json> decodeAnalyticsBatch(const HttpRequest& request);
// "collector: cmd=view description=home userid=501 country=SG timestamp=..." (the
// record's fields that are present).
std::string analyticsRecordLine(const nlohmann::json& record);
// Every collector of the process hands each record it accepts, as that line,
// to `log` (null: none). It may be called on the I/O thread. The devserver
// executable prints them.
void setAnalyticsCollectorLog(std::function<void(const std::string&)> log);

}  // namespace devserver
