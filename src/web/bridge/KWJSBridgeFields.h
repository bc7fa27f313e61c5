#pragma once
// The field binders of the bridge's request models that the general mapping
// (webapi/KWJSONModel.h) has no transformer for: raw arrays and objects that
// must be of their kind, a page's trigger rectangle, the video source type of
// the picture-in-picture request and the picture list of a screenshot share.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/ui/Geometry.h"
#include "webapi/KWJSONModel.h"

namespace tolvan {
namespace kwbridge {

// A JSON array (or object), kept as parsed; any other value fails the build.
KWJSONReadError readArray(const nlohmann::json* v, std::optional<nlohmann::json>& out);
KWJSONReadError readObject(const nlohmann::json* v, std::optional<nlohmann::json>& out);
// An object of "x", "y", "width", "height", each a number or a text read from
// its leading number (0 without one, also for a missing member); anything but
// an object fails the build.
KWJSONReadError readTriggerRect(const nlohmann::json* v, platform::ui::Rect& out);
// "youtube" 1, "tolvan" 2, anything else 0.
KWJSONReadError readSourceType(const nlohmann::json* v, uint32_t& out);
// An array of picture addresses: the data URLs and https addresses are kept
// in order, every other element (no text, no URL, another scheme, a local
// file) is left out. Anything but an array fails the build.
KWJSONReadError readImageSources(const nlohmann::json* v, std::vector<std::string>& out);

void writeOptionalJSON(const std::optional<nlohmann::json>& v, bool& present, nlohmann::json& out);
void writeRect(const platform::ui::Rect& v, nlohmann::json& out);
void writeStrings(const std::vector<std::string>& v, nlohmann::json& out);

}  // namespace kwbridge

namespace kwbridge {
inline bool writeOptional(const std::optional<nlohmann::json>& v, nlohmann::json& out) {
  bool present = false;
  writeOptionalJSON(v, present, out);
  return present;
}
}  // namespace kwbridge

template <class M>
KWJSONProperty kwBridgeArray(std::optional<nlohmann::json> M::*member, std::string key) {
  return kwMember(member, std::move(key), kwbridge::readArray, kwbridge::writeOptional);
}

template <class M>
KWJSONProperty kwBridgeObject(std::optional<nlohmann::json> M::*member, std::string key) {
  return kwMember(member, std::move(key), kwbridge::readObject, kwbridge::writeOptional);
}

template <class M>
KWJSONProperty kwBridgeTriggerRect(platform::ui::Rect M::*member, std::string key) {
  return kwMember(member, std::move(key), kwbridge::readTriggerRect,
                  [](const platform::ui::Rect& r, nlohmann::json& out) {
                    kwbridge::writeRect(r, out);
                    return true;
                  });
}

template <class M>
KWJSONProperty kwBridgeSourceType(uint32_t M::*member, std::string key) {
  return kwMember(member, std::move(key), kwbridge::readSourceType, [](uint32_t v, nlohmann::json& out) {
    if (v == 0) return false;
    kwjson::writeString(v == 1 ? "youtube" : "tolvan", out);
    return true;
  });
}

template <class M>
KWJSONProperty kwBridgeImageSources(std::vector<std::string> M::*member, std::string key) {
  return kwMember(member, std::move(key), kwbridge::readImageSources,
                  [](const std::vector<std::string>& v, nlohmann::json& out) {
                    kwbridge::writeStrings(v, out);
                    return true;
                  });
}

}  // namespace tolvan
