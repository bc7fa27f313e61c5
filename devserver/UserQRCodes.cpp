/*
 * Turns a user id or any text into a QR code picture, assembling the PNG by hand from
 * libqrencode's modules and zlib's compression and checksum. A user's code is first made into link
 * text and then takes the same path as plain text: encode, paint grey rows, compress, wrap in
 * chunks, write. Nothing is kept between calls.
 */
#include "devserver/UserQRCodes.h"

#include <qrencode.h>
#include <zlib.h>

#include <fstream>
#include <vector>

#include "QRCode.pb.h"

namespace devserver {
namespace {

constexpr int kQuietModules = 4;

void userQRCodesPut32(std::string& out, std::uint32_t v) {
  // Most significant byte first, as PNG stores its integers: 232 becomes 00 00 00 e8.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

void chunk(std::string& png, const char* type, const std::string& data) {
  userQRCodesPut32(png, static_cast<std::uint32_t>(data.size()));
  // The checksum covers type and data, the length before them the data alone.
  const std::string body = std::string(type, 4) + data;
  png += body;
  userQRCodesPut32(
      png, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

}  // namespace

std::string qrLinkPrefix() {
  return std::string(kQRCardScheme) + "://" + kQRCardHost + "/";
}

std::string userQRCodeText(std::uint64_t uid, const std::string& prefix) {
  QrCodeData data;
  data.set_type(QR_CODE_USER);
  data.set_id(uid);
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text = prefix;
  // Read as unsigned, so that b >> 4 stays within 0 to 15 for bytes from 0x80 up; 0xac gives "ac".
  for (unsigned char b : data.SerializeAsString()) {
    text.push_back(kDigits[b >> 4]);
    text.push_back(kDigits[b & 0xf]);
  }
  return text;
}

bool writeUserQRCodePNG(const std::filesystem::path& path, std::uint64_t uid, int moduleSize,
                        const std::string& prefix) {
  return writeTextQRCodePNG(path, userQRCodeText(uid, prefix), moduleSize);
}

bool writeTextQRCodePNG(const std::filesystem::path& path, const std::string& text, int moduleSize) {
  QRcode* code = QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_H);
  if (!code) return false;
  // The quiet zone counts on both sides: 21 modules at 8 pixels give (21 + 8) * 8 = 232.
  const int side = (code->width + 2 * kQuietModules) * moduleSize;
  // Grey-scale rows, each behind its filter byte (none).
  std::string raw;
  raw.reserve(static_cast<size_t>(side) * (side + 1));
  for (int y = 0; y < side; ++y) {
    raw.push_back('\0');
    // Negative inside the leading quiet zone: at 8 pixels a module, rows 0 to 31 give -4 to -1 and
    // row 32 gives 0.
    const int my = y / moduleSize - kQuietModules;
    for (int x = 0; x < side; ++x) {
      const int mx = x / moduleSize - kQuietModules;
      const bool dark = mx >= 0 && my >= 0 && mx < code->width && my < code->width &&
                        (code->data[my * code->width + mx] & 1) != 0;
      raw.push_back(dark ? '\0' : static_cast<char>(0xff));
    }
  }
  QRcode_free(code);
  uLongf packedSize = compressBound(raw.size());
  std::vector<Bytef> packed(packedSize);
  // compress lowers packedSize from the bound to the bytes really used, so IDAT is cut by it and
  // not by packed.size().
  if (compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(raw.data()), raw.size()) != Z_OK)
    return false;
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  userQRCodesPut32(header, static_cast<std::uint32_t>(side));
  userQRCodesPut32(header, static_cast<std::uint32_t>(side));
  // The explicit length keeps the zero bytes, at which a plain literal would end.
  header += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit grey, no interlace
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize));
  chunk(png, "IEND", "");
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(png.data(), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(file);
}

}  // namespace devserver
