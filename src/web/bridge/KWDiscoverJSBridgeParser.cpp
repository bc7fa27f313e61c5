/*
 * Turns script requests into models and results into reply texts. Text and dictionary requests
 * meet in one build step, where each failure ends as a null request. Replies fall back to an error
 * text when they cannot be written. Error types travel as numeric codes inside platform errors and
 * are mapped back through the same table, so a type without a code comes back as the unknown
 * error.
 */
#include "web/bridge/KWDiscoverJSBridgeParser.h"

#include <nlohmann/json.hpp>

#include "util/KWLog.h"
#include "util/StringUtilities.h"

namespace tolvan {
namespace {

using nlohmann::json;

const KWLogSource& parserLog() {
  static const KWLogSource source = KWLogSource::ofClass("KWDiscoverJSBridgeParser");
  return source;
}

// An unknown type returns null without a log line; only a failed mapping is logged. The failure
// text is a format whose two slots take the error and then the object.
KWDiscoverJSBridgeParser::Request build(const json& object, const char* failure) {
  const auto* cls = KWDiscoverJSBridgeRequest::classForParsingJSONDictionary(object);
  if (!cls) return nullptr;
  auto built = cls->build(object);
  if (!built.ok()) {
    KWLog::KWLogInfoSelf(parserLog(), "requestFromString:", KWLogLevelError, failure, built.error(), object);
    return nullptr;
  }
  return std::move(built).value();
}

}  // namespace

KWDiscoverJSBridgeParser::Request KWDiscoverJSBridgeParser::requestFromString(std::string_view text) {
  // A text of exactly 8388608 bytes still passes.
  if (text.size() > kKWJSBridgeMaxRequestBytes) return nullptr;
  auto object = JSONObjectPruningNulls(text);
  if (!object) return nullptr;
  return build(*object, "Deserialize failed: %@\n for %@");
}

KWDiscoverJSBridgeParser::Request KWDiscoverJSBridgeParser::requestFromValue(const json& value) {
  if (!value.is_string()) return nullptr;
  return requestFromString(std::string_view(value.get_ref<const std::string&>()));
}

KWDiscoverJSBridgeParser::Request KWDiscoverJSBridgeParser::requestFromDictionary(const json& dictionary) {
  // Neither the size limit nor the dropping of nulls applies here, so a null member reaches the
  // mapping as null.
  return build(dictionary, "Deserialize failed: %@ for %@");
}

std::string KWDiscoverJSBridgeParser::stringFromResponse(const KWJSONSchema& schema, const void* response) {
  // The try covers both the mapping and the dump, which throws on invalid UTF-8 in strict mode.
  try {
    json out;
    KWJSONAdaptor::JSONDictionaryFromModel(schema, response, out);
    if (!out.is_object()) return errorResponseWithType(kKWJSBridgeErrorSerialize);
    // A text that is not UTF-8 cannot be sent to a page.
    return out.dump(-1, ' ', false, json::error_handler_t::strict);
  } catch (const std::exception&) {
    return errorResponseWithType(kKWJSBridgeErrorSerialize);
  }
}

std::string KWDiscoverJSBridgeParser::successResponse() {
  return R"({"status":"success"})";
}

std::string KWDiscoverJSBridgeParser::errorResponseWithType(std::string_view errorType) {
  json reply = {{"status", "error"},
                {"error_type", std::string(errorType)},
                {"description", errorDescriptionFromType(errorType)}};
  // Invalid bytes in the type are replaced instead of throwing, since this is the fallback for a
  // failed reply.
  return reply.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string KWDiscoverJSBridgeParser::paramErrorResponse() {
  return errorResponseWithType(kKWJSBridgeErrorParams);
}

const std::map<std::string, int64_t>& KWDiscoverJSBridgeParser::typeToCode() {
  static const std::map<std::string, int64_t> codes = {
      {kKWJSBridgeErrorParams, 1}, {kKWJSBridgeErrorSerialize, 2}, {kKWJSBridgeErrorNotBuddy, 3}};
  return codes;
}

int64_t KWDiscoverJSBridgeParser::errorCodeFromType(std::string_view errorType) {
  const auto& codes = typeToCode();
  auto it = codes.find(std::string(errorType));
  // Types missing from the table, such as "error_action_cancelled", share code 0.
  return it == codes.end() ? 0 : it->second;
}

std::string KWDiscoverJSBridgeParser::errorDescriptionFromType(std::string_view errorType) {
  if (errorType == kKWJSBridgeErrorParams) return "Invalid Params";
  if (errorType == kKWJSBridgeErrorSerialize) return "Error in Serializing/Deserialzing";
  if (errorType == kKWJSBridgeErrorNotBuddy) return "User provided is not buddy";
  return "Unknown Error";
}

platform::Error KWDiscoverJSBridgeParser::errorWithType(std::string_view errorType) {
  return platform::Error(kKWDiscoverJSBridgeErrorDomain, errorCodeFromType(errorType));
}

std::string KWDiscoverJSBridgeParser::errorResponseFromError(const platform::Error& error) {
  // Codes mean something only within this domain: a foreign error with code 1 is not a parameter
  // error.
  if (error.domain() == kKWDiscoverJSBridgeErrorDomain) {
    for (const auto& [type, code] : typeToCode())
      if (code == error.code()) return errorResponseWithType(type);
  }
  return errorResponseWithType(kKWJSBridgeErrorUnknown);
}

}  // namespace tolvan
