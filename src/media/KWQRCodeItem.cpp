/*
 * Builds QR items and converts them to and from their hex payload. Writing accepts an item of
 * whatever type and leaves out a type that has no payload form, while reading insists on one, so a
 * web item's payload does not read back as an item.
 */
#include "media/KWQRCodeItem.h"

#include "QRCode.pb.h"
#include "util/StringUtilities.h"

namespace tolvan {

std::shared_ptr<const KWQRCodeItem> KWQRCodeItem::itemWithType(int64_t type,
                                                               std::optional<int64_t> relatedID) {
  return std::make_shared<const KWQRCodeItem>(type, relatedID, std::nullopt);
}

std::shared_ptr<const KWQRCodeItem> KWQRCodeItem::itemWithURL(std::optional<platform::URL> url) {
  return std::make_shared<const KWQRCodeItem>(kTypeWeb, std::nullopt, std::move(url));
}

bool KWQRCodeItem::isValidType(int64_t type) {
  return type == kTypeUser || type == kTypeGroup || type == kTypeWeb;
}

std::string KWQRCodeItem::toHexString() const {
  QrCodeData data;
  // The range check comes before the narrowing cast, so an out-of-range type cannot wrap into a
  // valid one.
  if (type_ >= kTypeLogin && type_ <= kTypeGroup) data.set_type(static_cast<uint32_t>(type_));
  data.set_id(static_cast<uint64_t>(relatedID_.value_or(0)));
  std::string bytes;
  data.SerializeToString(&bytes);
  return hexString(bytes);
}

std::shared_ptr<const KWQRCodeItem> KWQRCodeItem::itemFromHexString(std::string_view text) {
  // A scanned text is outside input: anything but a whole, well-formed
  // payload is refused rather than read as far as it goes.
  auto bytes = dataFromHexString(text);
  if (!bytes || bytes->empty()) return nullptr;
  QrCodeData data;
  // A message with only an id parses well, so the presence of the type is checked separately.
  if (!data.ParseFromString(*bytes) || !data.has_type()) return nullptr;
  if (data.type() < kTypeLogin || data.type() > kTypeGroup) return nullptr;
  return itemWithType(data.type(), static_cast<int64_t>(data.id()));
}

}  // namespace tolvan
