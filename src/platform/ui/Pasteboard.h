#pragma once
// The general pasteboard: plain strings and items of typed data (a type
// identifier such as "public.png" to bytes). A change count goes up with
// every write, as on the phone. Named pasteboards are the ones apps of one
// device hand each other data on (a game leaves a picture under a name and
// tells the app the name); they live as long as the process.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

inline constexpr const char* kPasteboardTypeUTF8PlainText = "public.utf8-plain-text";
inline constexpr const char* kPasteboardTypePNG = "public.png";
inline constexpr const char* kPasteboardTypeJPEG = "public.jpeg";

class Image;

class Pasteboard {
 public:
  using Item = std::map<std::string, std::vector<uint8_t>>;

  // Picture data above this size is not read (another app put it there).
  static constexpr size_t kMaxImageBytes = 32u * 1024 * 1024;

  static Pasteboard& general();
  // The pasteboard of that name; with `create` false, null when none has it.
  static std::shared_ptr<Pasteboard> withName(const std::string& name, bool create);
  static void removeWithName(const std::string& name);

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
  // The first picture (PNG, else JPEG), decoded; null without one, when it is
  // larger than kMaxImageBytes or when it does not decode.
  std::shared_ptr<Image> image() const;
  // One item holding the picture as PNG; false when it cannot be encoded.
  bool setImage(const Image& image);

  int64_t changeCount() const { return changeCount_; }
  void clear();

 private:
  std::vector<Item> items_;
  int64_t changeCount_ = 0;
};

}  // namespace platform::ui
