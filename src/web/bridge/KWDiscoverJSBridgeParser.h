#pragma once
// The text formats of the script bridge in both directions: a request text
// (or an already parsed dictionary) to its request model, and reply models
// and error types to reply texts. Reply texts are one JSON object each:
// {"status":"success"}, a typed success (KWDiscoverJSBridgeResponse.h), or
// {"status":"error","error_type","description"}. No state.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Error.h"
#include "web/bridge/KWDiscoverJSBridgeRequest.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {

inline constexpr const char* kKWDiscoverJSBridgeErrorDomain = "com.tolvan.quorvalen.KWDiscoverJSBridgeParser";
inline constexpr const char* kKWJSBridgeErrorParams = "error_params";
inline constexpr const char* kKWJSBridgeErrorSerialize = "error_serialize";
inline constexpr const char* kKWJSBridgeErrorNotBuddy = "error_not_buddy";
inline constexpr const char* kKWJSBridgeErrorUnknown = "error_unknown";
inline constexpr const char* kKWJSBridgeErrorActionCancelled = "error_action_cancelled";
inline constexpr const char* kKWJSBridgeErrorNoSession = "error_no_session";
// Longer request texts are refused before they are parsed.
inline constexpr size_t kKWJSBridgeMaxRequestBytes = 8u << 20;

class KWDiscoverJSBridgeParser {
 public:
  using Request = std::shared_ptr<KWDiscoverJSBridgeRequest>;

  // Null when the text is longer than 8 MiB, is not JSON, is not an object
  // with a known "type", or does not map onto that type's model (logged).
  // Null members are dropped before mapping.
  static Request requestFromString(std::string_view text);
  // The same for any value: only a text is read.
  static Request requestFromValue(const nlohmann::json& value);
  // The model of an already parsed request (the script UI's module), no pruning.
  static Request requestFromDictionary(const nlohmann::json& dictionary);

  template <KWJSONModelType M>
  static std::string stringFromResponse(const M& response) {
    return stringFromResponse(M::jsonSchema(), &response);
  }
  // Never fails: a reply that cannot be written becomes the "error_serialize" text.
  static std::string stringFromResponse(const KWJSONSchema& schema, const void* response);

  static std::string successResponse();
  static std::string errorResponseWithType(std::string_view errorType);
  static std::string paramErrorResponse();
  // "error_params" 1, "error_serialize" 2, "error_not_buddy" 3.
  static const std::map<std::string, int64_t>& typeToCode();
  static int64_t errorCodeFromType(std::string_view errorType);
  static std::string errorDescriptionFromType(std::string_view errorType);
  static platform::Error errorWithType(std::string_view errorType);
  // The reply to a failed action: the coded type of a bridge error, else "error_unknown".
  static std::string errorResponseFromError(const platform::Error& error);
};

}  // namespace tolvan
