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

template <class M>
KWJSONProperty kwBridgeArray(std::optional<nlohmann::json> M::*member, std::string key) {
  KWJSONProperty p;
  p.keys = {key};
  p.keyPath = std::move(key);
  p.read = [member](const nlohmann::json* value, void* model) {
    return kwbridge::readArray(value, static_cast<M*>(model)->*member);
  };
  p.write = [member](const void* model, nlohmann::json& out) {
    bool present = false;
    kwbridge::writeOptionalJSON(static_cast<const M*>(model)->*member, present, out);
    return present;
  };
  return p;
}

template <class M>
KWJSONProperty kwBridgeObject(std::optional<nlohmann::json> M::*member, std::string key) {
  KWJSONProperty p;
  p.keys = {key};
  p.keyPath = std::move(key);
  p.read = [member](const nlohmann::json* value, void* model) {
    return kwbridge::readObject(value, static_cast<M*>(model)->*member);
  };
  p.write = [member](const void* model, nlohmann::json& out) {
    bool present = false;
    kwbridge::writeOptionalJSON(static_cast<const M*>(model)->*member, present, out);
    return present;
  };
  return p;
}

template <class M>
KWJSONProperty kwBridgeTriggerRect(platform::ui::Rect M::*member, std::string key) {
  KWJSONProperty p;
  p.keys = {key};
  p.keyPath = std::move(key);
  p.read = [member](const nlohmann::json* value, void* model) {
    return kwbridge::readTriggerRect(value, static_cast<M*>(model)->*member);
  };
  p.write = [member](const void* model, nlohmann::json& out) {
    kwbridge::writeRect(static_cast<const M*>(model)->*member, out);
    return true;
  };
  return p;
}

template <class M>
KWJSONProperty kwBridgeSourceType(uint32_t M::*member, std::string key) {
  KWJSONProperty p;
  p.keys = {key};
  p.keyPath = std::move(key);
  p.read = [member](const nlohmann::json* value, void* model) {
    return kwbridge::readSourceType(value, static_cast<M*>(model)->*member);
  };
  p.write = [member](const void* model, nlohmann::json& out) {
    const uint32_t v = static_cast<const M*>(model)->*member;
    if (v == 0) return false;
    kwjson::writeString(v == 1 ? "youtube" : "tolvan", out);
    return true;
  };
  return p;
}

template <class M>
KWJSONProperty kwBridgeImageSources(std::vector<std::string> M::*member, std::string key) {
  KWJSONProperty p;
  p.keys = {key};
  p.keyPath = std::move(key);
  p.read = [member](const nlohmann::json* value, void* model) {
    return kwbridge::readImageSources(value, static_cast<M*>(model)->*member);
  };
  p.write = [member](const void* model, nlohmann::json& out) {
    kwbridge::writeStrings(static_cast<const M*>(model)->*member, out);
    return true;
  };
  return p;
}

}  // namespace tolvan
