#pragma once
// What a QR code of the app stands for: a login (1), a user (2), a group (3)
// or, app-side only, a web link (4). A code of types 1 to 3 carries the
// messenger's QR payload (the QrCodeData message: the type and the related
// id) written as lower-case hex behind the app's link prefix.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tolvan {

class KWQRCodeItem {
 public:
  static constexpr int32_t kTypeLogin = 1;
  static constexpr int32_t kTypeUser = 2;
  static constexpr int32_t kTypeGroup = 3;
  static constexpr int32_t kTypeWeb = 4;

  KWQRCodeItem(int32_t type, std::optional<uint64_t> relatedID, std::optional<std::string> url = std::nullopt)
      : type_(type), relatedID_(relatedID), url_(std::move(url)) {}

  int32_t type() const { return type_; }
  const std::optional<uint64_t>& relatedID() const { return relatedID_; }
  const std::optional<std::string>& url() const { return url_; }

  // The payload in hex: the type for types 1 to 3, the id always (0 without one).
  std::string toHexString() const;
  // An item of type 1, 2 or 3, or none for anything else (not hex, an odd
  // length, a message that does not parse, another type).
  static std::shared_ptr<KWQRCodeItem> itemFromHexString(std::string_view hex);

 private:
  int32_t type_;
  std::optional<uint64_t> relatedID_;
  std::optional<std::string> url_;
};

}  // namespace tolvan
