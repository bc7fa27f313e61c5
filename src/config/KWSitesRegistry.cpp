/*
 * Turns the JSON of the sites file into a list of items with compiled patterns, and writes it back
 * for the archive. Both ways in, from a download and from the archive, end in `read`, which keeps
 * the raw JSON beside the items built from it. Only the raw JSON is archived, so members that no
 * reader here knows survive storage, and patterns are compiled afresh after decoding. The readers
 * check a value's type before taking it, because `get` throws on a mismatch.
 */
#include "config/KWSitesRegistry.h"

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "util/KWErrorUtility.h"
#include "webapi/KWJSONModel.h"

namespace tolvan {

namespace {

using nlohmann::json;

std::optional<KWSitesRegistryWebViewOpts> readWebViewOpts(const json& value) {
  if (!value.is_object()) return std::nullopt;
  KWSitesRegistryWebViewOpts opts;
  // A number counts as a flag: 0 is false, anything else true. Other types leave `bounces` unset,
  // which is not the same as false.
  if (auto it = value.find("bounces"); it != value.end() && (it->is_boolean() || it->is_number()))
    opts.bounces = it->is_boolean() ? it->get<bool>() : it->get<double>() != 0;
  if (auto it = value.find("scrollBgColor"); it != value.end()) kwjson::readColor(&*it, opts.scrollBgColor);
  // An object without a usable mode still sets `caching`, with an empty mode; its presence is what
  // turns HTML caching on.
  if (auto it = value.find("caching"); it != value.end() && it->is_object()) {
    KWSitesRegistryCachingOpts caching;
    if (auto mode = it->find("mode"); mode != it->end() && mode->is_string())
      caching.mode = mode->get<std::string>();
    opts.caching = caching;
  }
  return opts;
}

KWSitesRegistryItem readItem(const json& value) {
  KWSitesRegistryItem item;
  // Without a text pattern the item stays in the list with a null `regex`.
  if (auto it = value.find("urlPattern"); it != value.end() && it->is_string()) {
    item.urlPattern = it->get<std::string>();
    item.regex = KWSitesRegistry::compile(item.urlPattern);
  }
  if (auto it = value.find("deeplink"); it != value.end() && it->is_object()) item.deeplinkParams = *it;
  if (auto it = value.find("deeplink_from_regex"); it != value.end() && it->is_object()) {
    item.deeplinkFromRegex = json::object();
    for (const auto& [key, placeholder] : it->items()) {
      // Other values are dropped one by one; if none is left the result is an empty object, not
      // null.
      if (placeholder.is_string()) item.deeplinkFromRegex[key] = placeholder;
    }
  }
  if (auto it = value.find("sessionKeyAppID"); it != value.end() && it->is_number_integer()) {
    const auto id = it->get<int64_t>();
    // Out-of-range ids are left out instead of being cut to 32 bits: 4294967296 would otherwise
    // become app id 0.
    if (id >= 0 && id <= int64_t(UINT32_MAX)) item.sessionKeyAppID = static_cast<uint32_t>(id);
  }
  // An empty name keeps the default "session_key".
  if (auto it = value.find("sessionKeyParam");
      it != value.end() && it->is_string() && !it->get<std::string>().empty())
    item.sessionKeyParam = it->get<std::string>();
  if (auto it = value.find("iosWebView"); it != value.end()) item.webViewOpts = readWebViewOpts(*it);
  if (auto it = value.find("caching"); it != value.end() && it->is_object()) {
    KWSitesRegistryCaching caching;
    if (auto files = it->find("staticFiles"); files != it->end() && files->is_array()) {
      for (const auto& file : *files) {
        if (file.is_string()) caching.staticFiles.push_back(file.get<std::string>());
      }
    }
    item.caching = std::move(caching);
  }
  return item;
}

}  // namespace

std::shared_ptr<const PCREPattern> KWSitesRegistry::compile(const std::string& pattern) {
  return PCREPattern::compile(pattern);
}

std::variant<std::shared_ptr<KWSitesRegistry>, platform::Error> KWSitesRegistry::fromJSON(
    const nlohmann::json& value) {
  if (!value.is_object()) return KWErrorUtility::wrongResultError();
  auto registry = std::make_shared<KWSitesRegistry>();
  registry->read(value);
  return registry;
}

KWSitesRegistry::KWSitesRegistry(platform::KeyedUnarchiver& coder) {
  auto stored = coder.decodeJSON("json");
  // A constructor has no error to return, so an unusable stored value becomes a registry without
  // sites.
  read(stored && stored->is_object() ? *stored : nlohmann::json::object());
}

void KWSitesRegistry::read(const nlohmann::json& value) {
  json_ = value;
  // Cleared before the early return, so the items always belong to the JSON just stored.
  sites_.clear();
  auto it = value.find("sites");
  if (it == value.end() || !it->is_array()) return;
  for (const auto& site : *it) {
    if (site.is_object()) sites_.push_back(readItem(site));
  }
}

void KWSitesRegistry::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeJSON(json_, "json");
}

void KWSitesRegistry::registerClass() {
  // The static local makes the registration run once per process, however often this is called.
  static const bool registered = platform::registerArchivable<KWSitesRegistry>(kClassName);
  (void)registered;
}

}  // namespace tolvan
