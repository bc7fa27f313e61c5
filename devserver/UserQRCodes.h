#pragma once
// QR codes of the demo world's users, in the app's own form: the link
// prefix followed by the messenger's QR payload (QrCodeData: type 2, the
// user id) in lower-case hex. `make run` hands the picture of one of them to
// the app's camera stand-in, so the scanner has a code to read.

#include <cstdint>
#include <filesystem>
#include <string>

namespace devserver {

// The QR card address the devserver's codes start with: the app's host
// table entry "qrCard". The ports file names it, and the app's overlay takes
// it from there (making and reading codes use one value).
inline constexpr const char* kQRCardScheme = "http";
inline constexpr const char* kQRCardHost = "qr.tolvan.test";
// "scheme://host/".
std::string qrLinkPrefix();

std::string userQRCodeText(std::uint64_t uid, const std::string& prefix = qrLinkPrefix());
// A black-on-white PNG of the code, `moduleSize` pixels a module, with a
// quiet zone of four modules. False when the file cannot be written.
bool writeUserQRCodePNG(const std::filesystem::path& path, std::uint64_t uid, int moduleSize = 8,
                        const std::string& prefix = qrLinkPrefix());
// The same for any text (a prepaid card's PIN).
bool writeTextQRCodePNG(const std::filesystem::path& path, const std::string& text, int moduleSize = 8);

}  // namespace devserver
