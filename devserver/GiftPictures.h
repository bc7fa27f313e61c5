#pragma once
// The live room's gift icons and chat stickers as pictures a person knows
// at a glance: a gift's name picks its drawing (a rose, a cake, a star, a
// heart, a crown; any other name a wrapped present) and a sticker's id one
// of a set of faces. Each is RGBA on a clear ground, so it sits on the dark
// overlay of a stream as well as on a white row.

#include <cstdint>
#include <string>
#include <vector>

namespace devserver {

struct GiftPictures {
  // The drawings a gift name can pick; other names get the present.
  static const std::vector<std::string>& drawnGifts();
  // `side` × `side` × 4 bytes.
  static std::vector<std::uint8_t> gift(const std::string& name, int side);
  static std::vector<std::uint8_t> sticker(std::uint64_t id, int side);
};

}  // namespace devserver
