#pragma once
// Reads the fields of one deep link's dictionary, the same way for the
// deep-link kinds of this folder and for the kinds features add
// (KWDeeplinkTypes): the first value that does not convert spoils the whole
// parse (`ok`), and missing or null keys leave a field as it is. Integers are
// a number the field holds or a non-empty decimal text; a number out of the
// field's range or not whole is never narrowed into another value.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace tolvan {

class KWDeeplinkFields {
 public:
  explicit KWDeeplinkFields(const nlohmann::json& params) : params_(params) {}
  bool ok() const { return ok_; }

  void integer(const char* key, uint32_t& out);
  void integer(const char* key, uint64_t& out);
  void integer(const char* key, int64_t& out);
  void text(const char* key, std::optional<std::string>& out);
  // A link: a text that reads as a URL (an empty text leaves it unset).
  void url(const char* key, std::optional<std::string>& out);
  // The page: "customer_service" is the Me page; any value but a text gives none.
  void page(const char* key, std::optional<std::string>& out);

 private:
  template <class T>
  void readInteger(const char* key, T& out);
  const nlohmann::json* find(const char* key) const;

  const nlohmann::json& params_;
  bool ok_ = true;
};

}  // namespace tolvan
