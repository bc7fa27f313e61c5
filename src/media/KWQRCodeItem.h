#pragma once
// The value behind every QR code the app shows or reads: a login, user or
// group code (type 1, 2, 3) with the id it stands for, or a web link (type 4)
// with its URL. Codes of types 1 to 3 carry a compact payload: the lower-case
// hex of the serialised QrCodeData message (type, id). Nothing here knows of
// the link around the payload, images or navigation (KWQRCodeManager does).
// Immutable; any thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/URL.h"

namespace tolvan {

class KWQRCodeItem {
 public:
  static constexpr int64_t kTypeLogin = 1;
  static constexpr int64_t kTypeUser = 2;
  static constexpr int64_t kTypeGroup = 3;
  static constexpr int64_t kTypeWeb = 4;

  // Exactly these two fields; no check of the type.
  static std::shared_ptr<const KWQRCodeItem> itemWithType(int64_t type, std::optional<int64_t> relatedID);
  static std::shared_ptr<const KWQRCodeItem> itemWithURL(std::optional<platform::URL> url);
  // User, group and web codes; a login code is not one the app acts on.
  static bool isValidType(int64_t type);
  // The item of a payload whose type is 1 to 3; null for anything else: an
  // empty or odd-length text, a character that is not a hex digit, bytes
  // that are not a well-formed message, no type or a type outside 1 to 3.
  static std::shared_ptr<const KWQRCodeItem> itemFromHexString(std::string_view text);

  KWQRCodeItem(int64_t type, std::optional<int64_t> relatedID, std::optional<platform::URL> url)
      : type_(type), relatedID_(relatedID), url_(std::move(url)) {}

  int64_t type() const { return type_; }
  const std::optional<int64_t>& relatedID() const { return relatedID_; }
  const std::optional<platform::URL>& url() const { return url_; }

  // The payload: `type` only for types 1 to 3, `id` always (0 without a
  // related id, the signed value's bit pattern otherwise).
  std::string toHexString() const;

 private:
  int64_t type_;
  std::optional<int64_t> relatedID_;
  std::optional<platform::URL> url_;
};

}  // namespace tolvan
