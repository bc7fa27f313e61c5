#pragma once
// ICU regular expressions (the dialect the app's patterns are written in)
// over UTF-16 text, with match positions in UTF-16 units. Patterns are
// compiled once and may be shared across threads; each search makes its own
// matcher. Searches carry a step limit, so a crafted text cannot hold a
// thread for long: a search that hits it reports no (further) match.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/TextRange.h"

namespace tolvan {

struct RegexMatch {
  // Group 0 is the whole match; a group that took no part is notFound.
  std::vector<platform::TextRange> groups;
  platform::TextRange range() const { return groups.front(); }
};

class Regex {
 public:
  enum Option : unsigned {
    kNone = 0,
    kCaseInsensitive = 1,
    kUnicodeWordBoundaries = 2,
  };

  // nullopt when the pattern does not compile.
  static std::optional<Regex> make(std::string_view pattern, unsigned options = kNone);
  // A pattern the program itself holds, compiled once per process. A pattern
  // that does not compile is a programming error and matches nothing.
  static const Regex& cached(std::string_view pattern, unsigned options = kNone);

  // The whole text matches (a "SELF MATCHES" predicate).
  bool matchesWhole(std::u16string_view text) const;
  bool matchesWhole(std::string_view utf8) const;
  std::vector<RegexMatch> allMatches(std::u16string_view text) const;
  std::optional<RegexMatch> firstMatch(std::u16string_view text, uint32_t from = 0) const;
  // The first match searched in text[0, limit) (a region); anchors see the region's ends.
  std::optional<RegexMatch> firstMatchIn(std::u16string_view text, platform::TextRange region) const;

  // Every match replaced by `replacementTemplate` ("$1" refers to a group,
  // "\\" escapes); the text unchanged when the template is malformed.
  std::u16string replaceAll(std::u16string_view text, std::u16string_view replacementTemplate) const;

  // The text with every pattern metacharacter escaped, so that it matches itself.
  static std::string escapedPattern(std::string_view text);
  // The text escaped for use as a replacement template ("\" and "$").
  static std::string escapedTemplate(std::string_view text);

  struct Impl;

 private:
  explicit Regex(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}
  std::shared_ptr<const Impl> impl_;
};

}  // namespace tolvan
