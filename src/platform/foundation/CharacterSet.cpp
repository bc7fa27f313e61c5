/*
 * Builds character sets as 128-bit masks, one bit for each ASCII code. adding(), removing() and
 * united() change a copy and leave the original as it was, so the shared standard sets can serve
 * as starting points. A standard set is built on first use and then shared by reference.
 */
#include "platform/foundation/CharacterSet.h"

namespace platform {

namespace {
constexpr std::string_view kAlphanumerics = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
}

CharacterSet::CharacterSet(std::string_view characters) {
  for (unsigned char c : characters) {
    // bitset::set throws for a position past 127, so other bytes are skipped: the two bytes of
    // "é", 0xC3 and 0xA9, add nothing.
    if (c < 128) bits_.set(c);
  }
}

CharacterSet CharacterSet::adding(std::string_view characters) const {
  CharacterSet result = *this;
  for (unsigned char c : characters) {
    if (c < 128) result.bits_.set(c);
  }
  return result;
}

CharacterSet CharacterSet::removing(std::string_view characters) const {
  CharacterSet result = *this;
  for (unsigned char c : characters) {
    if (c < 128) result.bits_.reset(c);
  }
  return result;
}

CharacterSet CharacterSet::united(const CharacterSet& other) const {
  CharacterSet result = *this;
  result.bits_ |= other.bits_;
  return result;
}

const CharacterSet& CharacterSet::alphanumerics() {
  static const CharacterSet set(kAlphanumerics);
  return set;
}

const CharacterSet& CharacterSet::urlQueryAllowed() {
  // Holds &, = and +, so text meant as a single query value needs them taken out with removing()
  // first.
  static const CharacterSet set = alphanumerics().adding("!$&'()*+,-./:;=?@_~");
  return set;
}

const CharacterSet& CharacterSet::urlFragmentAllowed() {
  return urlQueryAllowed();
}

const CharacterSet& CharacterSet::urlPathAllowed() {
  static const CharacterSet set = alphanumerics().adding("!$&'()*+,-./:=@_~");
  return set;
}

const CharacterSet& CharacterSet::urlHostAllowed() {
  static const CharacterSet set = alphanumerics().adding("!$&'()*+,-.:;=[]_~");
  return set;
}

const CharacterSet& CharacterSet::urlUserAllowed() {
  static const CharacterSet set = alphanumerics().adding("!$&'()*+,-.;=_~");
  return set;
}

const CharacterSet& CharacterSet::urlPasswordAllowed() {
  return urlUserAllowed();
}

const CharacterSet& CharacterSet::unreserved() {
  static const CharacterSet set = alphanumerics().adding("-._~");
  return set;
}

}  // namespace platform
