#pragma once
// HTTP header fields in the order they were set, looked up without regard to
// letter case. A name set twice keeps one field (set) unless added (add), as
// Set-Cookie needs.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::net {

class HTTPHeaders {
 public:
  using Field = std::pair<std::string, std::string>;

  HTTPHeaders() = default;
  HTTPHeaders(std::initializer_list<Field> fields);

  // Replaces every field of that name (the first keeps its place).
  void set(std::string_view name, std::string value);
  void add(std::string name, std::string value);
  void remove(std::string_view name);
  std::optional<std::string> get(std::string_view name) const;
  std::vector<std::string> getAll(std::string_view name) const;
  bool has(std::string_view name) const { return get(name).has_value(); }

  const std::vector<Field>& fields() const { return fields_; }
  bool empty() const { return fields_.empty(); }
  bool operator==(const HTTPHeaders& other) const { return fields_ == other.fields_; }

  static bool equalNames(std::string_view a, std::string_view b);

 private:
  std::vector<Field> fields_;
};

}  // namespace platform::net
