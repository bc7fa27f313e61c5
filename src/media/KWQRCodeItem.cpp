#include "media/KWQRCodeItem.h"

#include "QRCode.pb.h"

namespace tolvan {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A payload is a handful of bytes; anything far longer is not ours.
constexpr size_t kMaxHexLength = 256;

}  // namespace

std::string KWQRCodeItem::toHexString() const {
  QrCodeData data;
  if (type_ >= kTypeLogin && type_ <= kTypeGroup) data.set_type(static_cast<uint32_t>(type_));
  data.set_id(relatedID_.value_or(0));
  const std::string bytes = data.SerializeAsString();
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    hex.push_back(kDigits[b >> 4]);
    hex.push_back(kDigits[b & 0xf]);
  }
  return hex;
}

std::shared_ptr<KWQRCodeItem> KWQRCodeItem::itemFromHexString(std::string_view hex) {
  if (hex.empty() || hex.size() % 2 != 0 || hex.size() > kMaxHexLength) return nullptr;
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int hi = hexDigit(hex[i]);
    const int lo = hexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return nullptr;
    bytes.push_back(static_cast<char>(hi << 4 | lo));
  }
  QrCodeData data;
  if (!data.ParseFromString(bytes) || !data.has_type()) return nullptr;
  const uint32_t type = data.type();
  if (type < kTypeLogin || type > kTypeGroup) return nullptr;
  return std::make_shared<KWQRCodeItem>(static_cast<int32_t>(type), data.id());
}

}  // namespace tolvan
