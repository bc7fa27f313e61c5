/*
 * Keeps the contents as a list of items, each a map from type identifier to bytes, and serves
 * text, pictures and raw data from that one list. The plain setters build a new list and pass it
 * to setItems, so they replace what was there, while addItems appends. Readers walk the items in
 * order and take what matches. Named boards sit in a process-wide map behind a mutex that covers
 * looking up, creating and removing boards.
 */
#include "platform/ui/Pasteboard.h"

#include <mutex>

#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"

namespace platform::ui {

namespace {
std::vector<uint8_t> pasteboardBytes(const std::string& s) {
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

namespace {
std::mutex& namedMutex() {
  static std::mutex m;
  return m;
}
std::map<std::string, std::shared_ptr<Pasteboard>>& pasteboardNamed() {
  static std::map<std::string, std::shared_ptr<Pasteboard>> boards;
  return boards;
}
}  // namespace

// Lookup and creation happen under one lock, so two callers asking for the same new name get the
// same board.
std::shared_ptr<Pasteboard> Pasteboard::withName(const std::string& name, bool create) {
  std::lock_guard lock(namedMutex());
  auto& boards = pasteboardNamed();
  if (auto it = boards.find(name); it != boards.end()) return it->second;
  if (!create) return nullptr;
  auto board = std::make_shared<Pasteboard>();
  boards.emplace(name, board);
  return board;
}

// Drops only the map's reference: a caller still holding the board can go on using it, while the
// next creating lookup of the name makes a new, empty one.
void Pasteboard::removeWithName(const std::string& name) {
  std::lock_guard lock(namedMutex());
  pasteboardNamed().erase(name);
}

std::shared_ptr<Image> Pasteboard::image() const {
  for (const char* type : {kPasteboardTypePNG, kPasteboardTypeJPEG}) {
    auto data = dataForType(type);
    // A PNG that is too large or does not decode is not the end: the loop goes on to the JPEG
    // data.
    if (!data || data->size() > kMaxImageBytes) continue;
    if (auto decoded = decodeImage(*data)) return decoded;
  }
  return nullptr;
}

// Encoding comes first, so a picture that cannot be encoded leaves the contents and the change
// count as they were.
bool Pasteboard::setImage(const Image& image) {
  auto png = encodePNG(image);
  if (!png) return false;
  setData(*png, kPasteboardTypePNG);
  return true;
}

std::optional<std::string> Pasteboard::string() const {
  // Items without text are passed over, so a picture item followed by a text item yields the text.
  for (auto& item : items_) {
    if (auto t = textOf(item)) return t;
  }
  return std::nullopt;
}

void Pasteboard::setString(const std::string& s) {
  setItems({{{kPasteboardTypeUTF8PlainText, pasteboardBytes(s)}}});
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
  for (auto& one : s) items.push_back({{kPasteboardTypeUTF8PlainText, pasteboardBytes(one)}});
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

// Goes through setItems, so clearing counts as a write and raises the change count.
void Pasteboard::clear() {
  setItems({});
}

}  // namespace platform::ui
