/*
 * Converts single values of a link's dictionary into typed fields. Every reader looks its key up
 * through find, which treats a missing key and a null alike, and writes its output once the value
 * has converted. Failures gather in ok_, which is not set back to true, so a caller can read all
 * its fields and test ok() once at the end.
 */
#include "deeplink/KWDeeplinkFields.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "platform/foundation/URL.h"
#include "util/JSONNumbers.h"

namespace tolvan {

template <class T>
void KWDeeplinkFields::readInteger(const char* key, T& out) {
  const nlohmann::json* value = find(key);
  if (!value) return;
  if (value->is_number()) {
    auto number = jsonInteger<T>(*value);
    if (!number) {
      ok_ = false;
      return;
    }
    out = *number;
  } else if (value->is_string()) {
    const std::string& text = value->get_ref<const std::string&>();
    T parsed{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // from_chars stops at the first character it cannot use, so the end must be checked too: "12x"
    // parses as 12 but is refused. "-1" fails for the unsigned fields.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
      ok_ = false;
      return;
    }
    out = parsed;
  } else {
    ok_ = false;
  }
}

void KWDeeplinkFields::integer(const char* key, uint32_t& out) {
  readInteger(key, out);
}

void KWDeeplinkFields::integer(const char* key, uint64_t& out) {
  readInteger(key, out);
}

void KWDeeplinkFields::integer(const char* key, int64_t& out) {
  readInteger(key, out);
}

void KWDeeplinkFields::text(const char* key, std::optional<std::string>& out) {
  const nlohmann::json* value = find(key);
  if (!value) return;
  if (value->is_string())
    out = value->get<std::string>();
  else
    ok_ = false;
}

void KWDeeplinkFields::url(const char* key, std::optional<std::string>& out) {
  const nlohmann::json* value = find(key);
  if (!value) return;
  if (value->is_string() && platform::URL::parse(value->get_ref<const std::string&>()))
    out = value->get<std::string>();
  else if (!(value->is_string() && value->get_ref<const std::string&>().empty()))
    ok_ = false;
}

void KWDeeplinkFields::page(const char* key, std::optional<std::string>& out) {
  const nlohmann::json* value = find(key);
  // Unlike the other readers, a page of the wrong kind leaves ok_ alone, so the link still opens.
  if (!value || !value->is_string()) return;
  const std::string& text = value->get_ref<const std::string&>();
  out = text == "customer_service" ? std::string("me") : text;
}

// The pointer leads into params_, which is held by reference, so the dictionary must outlive this
// reader.
const nlohmann::json* KWDeeplinkFields::find(const char* key) const {
  if (!params_.is_object()) return nullptr;
  auto it = params_.find(key);
  if (it == params_.end() || it->is_null()) return nullptr;
  return &*it;
}

}  // namespace tolvan
