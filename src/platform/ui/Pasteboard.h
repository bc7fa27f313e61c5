#pragma once
// The general pasteboard: plain strings and items of typed data (a type
// identifier such as "public.png" to bytes). A change count goes up with
// every write, as on the phone.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

inline constexpr const char* kPasteboardTypeUTF8PlainText = "public.utf8-plain-text";

class Pasteboard {
 public:
  using Item = std::map<std::string, std::vector<uint8_t>>;

  static Pasteboard& general();

  // The first item's text, if it has one.
  std::optional<std::string> string() const;
  void setString(const std::string& s);
  // Every item's text.
  std::vector<std::string> strings() const;
  void setStrings(const std::vector<std::string>& s);
  bool hasStrings() const;

  const std::vector<Item>& items() const { return items_; }
  void setItems(std::vector<Item> items);
  void addItems(std::vector<Item> items);
  // The first item's data of `type`.
  std::optional<std::vector<uint8_t>> dataForType(const std::string& type) const;
  void setData(const std::vector<uint8_t>& data, const std::string& type);
  bool containsType(const std::string& type) const;

  int64_t changeCount() const { return changeCount_; }
  void clear();

 private:
  std::vector<Item> items_;
  int64_t changeCount_ = 0;
};

}  // namespace platform::ui
