#pragma once
// A set of ASCII characters for percent-encoding: the characters that may
// stand unescaped. Bytes outside ASCII are never members, so UTF-8 text is
// always escaped byte by byte, as the phone's encoder does.

#include <bitset>
#include <string_view>

namespace platform {

class CharacterSet {
 public:
  CharacterSet() = default;
  // The given ASCII characters (others are ignored).
  explicit CharacterSet(std::string_view characters);

  // The phone's standard sets.
  static const CharacterSet& alphanumerics();       // A-Z a-z 0-9
  static const CharacterSet& urlQueryAllowed();     // alphanumerics and !$&'()*+,-./:;=?@_~
  static const CharacterSet& urlFragmentAllowed();  // same as the query set
  static const CharacterSet& urlPathAllowed();      // alphanumerics and !$&'()*+,-./:=@_~
  static const CharacterSet& urlHostAllowed();      // alphanumerics and !$&'()*+,-.:;=[]_~
  static const CharacterSet& urlUserAllowed();      // alphanumerics and !$&'()*+,-.;=_~
  static const CharacterSet& urlPasswordAllowed();  // same as the user set
  static const CharacterSet& unreserved();          // alphanumerics and -._~ (RFC 3986)

  bool contains(unsigned char c) const { return c < 128 && bits_.test(c); }
  CharacterSet adding(std::string_view characters) const;
  CharacterSet removing(std::string_view characters) const;
  CharacterSet united(const CharacterSet& other) const;

  bool operator==(const CharacterSet&) const = default;

 private:
  std::bitset<128> bits_;
};

}  // namespace platform
