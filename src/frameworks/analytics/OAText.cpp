/*
 * Trims text by asking how many bytes of white space stand at one end, cutting that many and
 * repeating until the answer is 0. Multi-byte spaces are matched as whole sequences, so they are
 * removed in one cut.
 */
#include "frameworks/analytics/OAText.h"

#include <array>

namespace tolvan {
namespace {

// UTF-8 encodings of the non-ASCII members of the set.
constexpr std::array<std::string_view, 18> kWideSpaces = {
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
    "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88",
    "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE3\x80\x80",
};
constexpr std::array<std::string_view, 1> kMoreSpaces = {"\xE2\x81\x9F"};

bool isAsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Measures one space character only; the 0 for other or empty text is what ends the loop in
// oaTrimmed.
size_t leadingSpace(std::string_view s) {
  if (s.empty()) return 0;
  if (isAsciiSpace(s.front())) return 1;
  for (auto w : kWideSpaces)
    if (s.starts_with(w)) return w.size();
  for (auto w : kMoreSpaces)
    if (s.starts_with(w)) return w.size();
  return 0;
}

size_t trailingSpace(std::string_view s) {
  if (s.empty()) return 0;
  if (isAsciiSpace(s.back())) return 1;
  for (auto w : kWideSpaces)
    if (s.ends_with(w)) return w.size();
  for (auto w : kMoreSpaces)
    if (s.ends_with(w)) return w.size();
  return 0;
}

}  // namespace

// For " \ta b\n" the front loses two single bytes and the end one, leaving "a b" with its inner
// space. Text of nothing but spaces becomes empty.
std::string oaTrimmed(std::string_view text) {
  while (size_t n = leadingSpace(text)) text.remove_prefix(n);
  while (size_t n = trailingSpace(text)) text.remove_suffix(n);
  return std::string(text);
}

}  // namespace tolvan
