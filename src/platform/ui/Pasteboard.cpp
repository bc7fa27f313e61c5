#include "platform/ui/Pasteboard.h"

namespace platform::ui {

namespace {
std::vector<uint8_t> bytes(const std::string& s) {
  return {s.begin(), s.end()};
}
std::optional<std::string> textOf(const Pasteboard::Item& item) {
  auto it = item.find(kPasteboardTypeUTF8PlainText);
  if (it == item.end()) return std::nullopt;
  return std::string(it->second.begin(), it->second.end());
}
}  // namespace

Pasteboard& Pasteboard::general() {
  static Pasteboard board;
  return board;
}

std::optional<std::string> Pasteboard::string() const {
  for (auto& item : items_) {
    if (auto t = textOf(item)) return t;
  }
  return std::nullopt;
}

void Pasteboard::setString(const std::string& s) {
  setItems({{{kPasteboardTypeUTF8PlainText, bytes(s)}}});
}

std::vector<std::string> Pasteboard::strings() const {
  std::vector<std::string> out;
  for (auto& item : items_) {
    if (auto t = textOf(item)) out.push_back(*t);
  }
  return out;
}

void Pasteboard::setStrings(const std::vector<std::string>& s) {
  std::vector<Item> items;
  for (auto& one : s) items.push_back({{kPasteboardTypeUTF8PlainText, bytes(one)}});
  setItems(std::move(items));
}

bool Pasteboard::hasStrings() const {
  return string().has_value();
}

void Pasteboard::setItems(std::vector<Item> items) {
  items_ = std::move(items);
  ++changeCount_;
}

void Pasteboard::addItems(std::vector<Item> items) {
  items_.insert(items_.end(), items.begin(), items.end());
  ++changeCount_;
}

std::optional<std::vector<uint8_t>> Pasteboard::dataForType(const std::string& type) const {
  for (auto& item : items_) {
    if (auto it = item.find(type); it != item.end()) return it->second;
  }
  return std::nullopt;
}

void Pasteboard::setData(const std::vector<uint8_t>& data, const std::string& type) {
  setItems({{{type, data}}});
}

bool Pasteboard::containsType(const std::string& type) const {
  return dataForType(type).has_value();
}

void Pasteboard::clear() {
  setItems({});
}

}  // namespace platform::ui
