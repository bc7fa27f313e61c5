#pragma once
// Property binders of the forum's JSON mappings beyond the adaptor's own:
// a URL kept as its absolute text (what the forum's models hold), read with
// the adaptor's URL transformer (white space trimmed, malformed refused).

#include <optional>
#include <string>

#include "webapi/KWJSONModel.h"

namespace tolvan {

template <class M>
KWJSONProperty kwForumURLText(std::optional<std::string> M::*member, std::string keyPath) {
  return kwMember(
      member, std::move(keyPath),
      [](const nlohmann::json* value, std::optional<std::string>& text) -> KWJSONReadError {
        std::optional<platform::URL> url;
        if (auto e = kwjson::readURL(value, url)) return e;
        text = url ? std::optional<std::string>(url->absoluteString()) : std::nullopt;
        return std::nullopt;
      },
      [](const std::optional<std::string>& text, nlohmann::json& out) {
        if (!text) return false;
        kwjson::writeString(*text, out);
        return true;
      });
}

// A property with its own read and write (either may be empty: not read, or not written).
template <class M>
KWJSONProperty kwForumCustom(std::string keyPath,
                             std::function<KWJSONReadError(const nlohmann::json*, M&)> read,
                             std::function<bool(const M&, nlohmann::json&)> write = {}) {
  KWJSONProperty p;
  p.keys = kwjson::splitKeyPath(keyPath);
  p.keyPath = std::move(keyPath);
  p.read = [read](const nlohmann::json* value, void* model) -> KWJSONReadError {
    return read ? read(value, *static_cast<M*>(model)) : std::nullopt;
  };
  p.write = [write](const void* model, nlohmann::json& out) {
    return write ? write(*static_cast<const M*>(model), out) : false;
  };
  return p;
}

}  // namespace tolvan
