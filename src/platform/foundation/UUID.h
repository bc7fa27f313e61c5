#pragma once
// A 128-bit universally unique identifier. Its text form is upper-case
// 8-4-4-4-12 hexadecimal, as the phone prints it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class UUID {
 public:
  // The nil UUID (all zero).
  UUID() = default;
  explicit UUID(const std::array<uint8_t, 16>& bytes) : bytes_(bytes) {}

  // A new random (version 4) UUID.
  static UUID random();
  // Accepts either case; anything but 8-4-4-4-12 hexadecimal gives nullopt.
  static std::optional<UUID> fromString(std::string_view text);

  std::string string() const;
  const std::array<uint8_t, 16>& bytes() const { return bytes_; }
  int version() const { return bytes_[6] >> 4; }

  bool operator==(const UUID&) const = default;
  auto operator<=>(const UUID&) const = default;

 private:
  std::array<uint8_t, 16> bytes_{};
};

// A new random UUID's text form.
inline std::string newUUIDString() {
  return UUID::random().string();
}

}  // namespace platform
