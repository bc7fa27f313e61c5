/*
 * Compiles UTF-8 patterns into ICU patterns and runs them over UTF-16 text. Each query builds a
 * matcher with the step limit, runs it and turns ICU's group offsets into TextRanges. A Regex
 * without an Impl stands for a pattern that did not compile, so every query tests for that first.
 * ICU failures end as no match or as unchanged text, not as an error to the caller.
 */
#include "util/Regex.h"

#include <map>
#include <mutex>

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include "platform/foundation/Utf16.h"

namespace tolvan {

using platform::TextRange;

struct Regex::Impl {
  std::unique_ptr<icu::RegexPattern> pattern;
};

namespace {

// Steps of the match engine, roughly milliseconds; plenty for any text a
// screen shows, short enough that a pathological one gives up quickly.
constexpr int32_t kTimeLimit = 2000;

std::unique_ptr<icu::RegexMatcher> matcher(const icu::RegexPattern& pattern, const icu::UnicodeString& text) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::RegexMatcher> m(pattern.matcher(text, status));
  if (U_FAILURE(status)) return nullptr;
  m->setTimeLimit(kTimeLimit, status);
  return m;
}

// The false says that the characters need not end in a NUL, which a view does not promise. They
// must stay in place for as long as the result is used.
icu::UnicodeString alias(std::u16string_view text) {
  // Read-only alias: no copy of the text.
  return icu::UnicodeString(false, reinterpret_cast<const UChar*>(text.data()),
                            static_cast<int32_t>(text.size()));
}

RegexMatch matchOf(icu::RegexMatcher& m) {
  RegexMatch out;
  UErrorCode status = U_ZERO_ERROR;
  int32_t groups = m.groupCount();
  // Group 0 is counted in addition to groupCount(), so the list has at least one entry, as range()
  // requires. For (a)|(b) over "b" the result is {0,1}, notFound, {0,1}.
  for (int32_t g = 0; g <= groups; ++g) {
    int32_t start = m.start(g, status);
    int32_t end = m.end(g, status);
    if (U_FAILURE(status) || start < 0) {
      out.groups.push_back(TextRange::notFound());
      // ICU calls do nothing once the status holds a failure, so without this every later group
      // would be lost as well.
      status = U_ZERO_ERROR;
    } else {
      out.groups.push_back({static_cast<uint32_t>(start), static_cast<uint32_t>(end - start)});
    }
  }
  return out;
}

}  // namespace

std::optional<Regex> Regex::make(std::string_view pattern, unsigned options) {
  uint32_t flags = 0;
  // The options have their own bit values and are translated one by one; a new Option needs a line
  // here.
  if (options & kCaseInsensitive) flags |= UREGEX_CASE_INSENSITIVE;
  if (options & kUnicodeWordBoundaries) flags |= UREGEX_UWORD;
  UErrorCode status = U_ZERO_ERROR;
  UParseError parseError;
  icu::UnicodeString p =
      icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size())));
  std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(p, flags, parseError, status));
  if (U_FAILURE(status) || !compiled) return std::nullopt;
  auto impl = std::make_shared<Impl>();
  impl->pattern = std::move(compiled);
  return Regex(std::move(impl));
}

// The returned reference stays valid for the life of the process, since entries are not erased and
// a std::map does not move its nodes on insertion. The options are part of the key, so one pattern
// with and without case folding gives two entries. The lock is held while compiling, so two
// threads do not compile the same pattern twice.
const Regex& Regex::cached(std::string_view pattern, unsigned options) {
  static std::mutex mutex;
  static std::map<std::pair<std::string, unsigned>, Regex> cache;
  std::lock_guard lock(mutex);
  auto key = std::make_pair(std::string(pattern), options);
  auto it = cache.find(key);
  if (it == cache.end()) {
    auto made = make(pattern, options);
    // A failed pattern is stored too, without an Impl, so it is not compiled again on each call.
    it = cache.emplace(key, made ? *made : Regex(nullptr)).first;
  }
  return it->second;
}

bool Regex::matchesWhole(std::u16string_view text) const {
  if (!impl_) return false;
  auto m = matcher(*impl_->pattern, alias(text));
  if (!m) return false;
  UErrorCode status = U_ZERO_ERROR;
  bool matched = m->matches(status);
  // Reaching the step limit sets a failure status, which counts as no match.
  return U_SUCCESS(status) && matched;
}

bool Regex::matchesWhole(std::string_view utf8) const {
  return matchesWhole(std::u16string_view(platform::utf8ToUtf16(utf8)));
}

std::vector<RegexMatch> Regex::allMatches(std::u16string_view text) const {
  std::vector<RegexMatch> out;
  if (!impl_) return out;
  auto m = matcher(*impl_->pattern, alias(text));
  if (!m) return out;
  while (m->find()) out.push_back(matchOf(*m));
  return out;
}

std::optional<RegexMatch> Regex::firstMatch(std::u16string_view text, uint32_t from) const {
  // Without this check the subtraction below would wrap: 3 units from 4 would give a length of
  // 4294967295. A start equal to the size is allowed and searches an empty region.
  if (from > text.size()) return std::nullopt;
  return firstMatchIn(text, {from, static_cast<uint32_t>(text.size()) - from});
}

std::optional<RegexMatch> Regex::firstMatchIn(std::u16string_view text, TextRange region) const {
  if (!impl_) return std::nullopt;
  region = region.clampedTo(static_cast<uint32_t>(text.size()));
  auto m = matcher(*impl_->pattern, alias(text));
  if (!m) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  // Positions in the result still count from the start of the text. With ICU's default bounds, "^"
  // matches at the region's start, so a search from 4 can match it at 4.
  m->region(region.location, region.end(), status);
  if (U_FAILURE(status) || !m->find()) return std::nullopt;
  return matchOf(*m);
}

std::u16string Regex::replaceAll(std::u16string_view text, std::u16string_view replacementTemplate) const {
  std::u16string original(text);
  if (!impl_) return original;
  auto m = matcher(*impl_->pattern, alias(text));
  if (!m) return original;
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString out = m->replaceAll(alias(replacementTemplate), status);
  if (U_FAILURE(status)) return original;
  // The buffer is not necessarily NUL-terminated, so the length is passed along.
  return std::u16string(reinterpret_cast<const char16_t*>(out.getBuffer()),
                        static_cast<size_t>(out.length()));
}

std::string Regex::escapedPattern(std::string_view text) {
  // These are all ASCII, so going byte by byte cannot split a UTF-8 character. "-" is not among
  // them, so the result belongs outside a bracketed set.
  static constexpr std::string_view kMeta = "\\*?+[](){}^$|./";
  std::string out;
  out.reserve(text.size() * 2);
  for (char c : text) {
    if (kMeta.find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

std::string Regex::escapedTemplate(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char c : text) {
    // "$1" becomes "\$1" and is inserted as text instead of referring to a group.
    if (c == '\\' || c == '$') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace tolvan
