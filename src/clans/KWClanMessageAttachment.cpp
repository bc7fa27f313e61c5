/*
 * Recognises an attachment in a line of text and fills in one of three kinds: emoticon, screenshot
 * or game share. The text forms are matched by hand-written scanners that follow the regular
 * expressions quoted beside them, and lastMatch drives those for emoticons and screenshots. When a
 * line holds several matches of one kind, the last one is returned. The factory limits the line's
 * length, then tries the kinds in a fixed order and returns the first that matches.
 */
#include "clans/KWClanMessageAttachment.h"

#include <limits>

#include <utility>

#include <nlohmann/json.hpp>

#include "util/JSONNumbers.h"

namespace tolvan {

namespace {

// Lower case only: an md5 written with A to F does not match.
bool isHexLower(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}
bool isAlnumLower(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
template <class Pred>
bool run32(std::string_view s, size_t at, Pred ok) {
  // The length is checked before any character is read, so callers may pass a position at or past
  // the end. Whatever follows the 32 characters is not looked at, so a longer run passes too.
  if (at + 32 > s.size()) return false;
  for (size_t i = 0; i < 32; ++i)
    if (!ok(s[at + i])) return false;
  return true;
}
// Digits from `at` (at least one): the end, or npos.
size_t digits(std::string_view s, size_t at) {
  size_t end = at;
  while (end < s.size() && isDigit(s[end])) ++end;
  return end == at ? std::string_view::npos : end;
}
template <class T>
T numberOf(std::string_view text) {
  // Digits only; a value beyond the width keeps the largest one.
  unsigned long long v = 0;
  for (char c : text) {
    // Stops while v * 10 + 9 still fits, so the next line cannot overflow. The final clamp handles
    // narrower types: "4294967296" read as uint32_t gives 4294967295. Callers pass only spans
    // found by digits(), as other characters are not checked.
    if (v > (std::numeric_limits<unsigned long long>::max() - 9) / 10) return std::numeric_limits<T>::max();
    v = v * 10 + static_cast<unsigned>(c - '0');
  }
  return v > std::numeric_limits<T>::max() ? std::numeric_limits<T>::max() : static_cast<T>(v);
}

// "(.*?) ([a-z0-9]{32})" from `start`: the match's end, with its captures.
std::optional<size_t> shortScreenshotAt(std::string_view s, size_t start,
                                        KWClanMessageAttachmentScreenshot& out) {
  // The first space followed by 32 matching characters ends the url, which may therefore be empty
  // or contain earlier spaces. A line feed stops the search, as "." does not match one.
  for (size_t i = start; i < s.size() && s[i] != '\n'; ++i) {
    if (s[i] != ' ' || !run32(s, i + 1, isAlnumLower)) continue;
    out = {};
    out.url = std::string(s.substr(start, i - start));
    out.urlCDN = out.url;
    out.md5 = std::string(s.substr(i + 1, 32));
    // One space and 32 characters lie between i and the end of the match.
    return i + 33;
  }
  return std::nullopt;
}

// "(.*?) (.*?) (\d+)-([a-z0-9]{32})-(\d+)-(\d+)-(\d+)" from `start`.
std::optional<size_t> longScreenshotAt(std::string_view s, size_t start,
                                       KWClanMessageAttachmentScreenshot& out) {
  // The loops try each pair of spaces with the earliest first, which gives the same result as the
  // two lazy captures. A failed check moves on to the next second space, then to the next first
  // one.
  for (size_t i = start; i < s.size() && s[i] != '\n'; ++i) {
    if (s[i] != ' ') continue;
    for (size_t j = i + 1; j < s.size() && s[j] != '\n'; ++j) {
      if (s[j] != ' ') continue;
      size_t a = digits(s, j + 1);
      // A run of digits may reach the end of the text, so the position is checked before s[a] is
      // read; the same goes for the later hyphens.
      if (a == std::string_view::npos || a >= s.size() || s[a] != '-' || !run32(s, a + 1, isAlnumLower))
        continue;
      size_t b = a + 33;
      if (b >= s.size() || s[b] != '-') continue;
      size_t c = digits(s, b + 1);
      if (c == std::string_view::npos || c >= s.size() || s[c] != '-') continue;
      size_t d = digits(s, c + 1);
      if (d == std::string_view::npos || d >= s.size() || s[d] != '-') continue;
      size_t e = digits(s, d + 1);
      if (e == std::string_view::npos) continue;
      out = {};
      // "u c 7-<32 characters>-900-3-300" gives url "u.00000", urlCDN "c.00000", fileID "7",
      // fileSize 900, numURL 3 and segmentSize 300. The file id stays text, so leading zeros and
      // long values survive.
      out.url = std::string(s.substr(start, i - start)) + ".00000";
      out.urlCDN = std::string(s.substr(i + 1, j - i - 1)) + ".00000";
      out.fileID = std::string(s.substr(j + 1, a - j - 1));
      out.md5 = std::string(s.substr(a + 1, 32));
      out.fileSize = numberOf<uint64_t>(s.substr(b + 1, c - b - 1));
      out.numURL = numberOf<uint32_t>(s.substr(c + 1, d - c - 1));
      out.segmentSize = numberOf<uint32_t>(s.substr(d + 1, e - d - 1));
      return e;
    }
  }
  return std::nullopt;
}

// Searches like a regular expression: leftmost match, then on after its end.
// `unanchored`: a form whose first capture may start anywhere fails for
// every later start of the same line once it fails for one, so the search
// jumps to the next line feed.
template <class T, class At>
std::optional<T> lastMatch(std::string_view s, At at, bool unanchored) {
  std::optional<T> found;
  size_t start = 0;
  while (start <= s.size()) {
    T candidate;
    if (auto end = at(s, start, candidate)) {
      found = std::move(candidate);
      // Always moves at least one character on, so a match without length could not loop for ever.
      start = *end > start ? *end : start + 1;
    } else if (unanchored) {
      const size_t feed = s.find('\n', start);
      if (feed == std::string_view::npos) break;
      start = feed + 1;
    } else {
      // Forms with a fixed start, such as the emoticon's 32 hex digits, can still match one
      // character later, so every position is tried.
      ++start;
    }
  }
  return found;
}

// A value of another type counts as missing, so get() is not called on something it would throw
// for.
std::optional<std::string> stringField(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

std::optional<KWClanMessageAttachmentEmoticon> KWClanMessageAttachmentEmoticon::attachmentFromString(
    std::string_view s) {
  // "([a-f0-9]{32}) (.*?\.(png|jpg|gif))"
  return lastMatch<KWClanMessageAttachmentEmoticon>(
      s,
      [](std::string_view line, size_t start, KWClanMessageAttachmentEmoticon& out) -> std::optional<size_t> {
        if (!run32(line, start, isHexLower) || start + 32 >= line.size() || line[start + 32] != ' ')
          return std::nullopt;
        const size_t from = start + 33;
        // Takes the shortest path that ends in a known extension, so "a.png.jpg" yields "a.png".
        // Spaces are allowed in the path, a line feed is not.
        for (size_t end = from; end + 4 <= line.size(); ++end) {
          if (line[end] == '\n') return std::nullopt;
          const auto ext = line.substr(end, 4);
          if (ext == ".png" || ext == ".jpg" || ext == ".gif") {
            out.md5 = std::string(line.substr(start, 32));
            out.path = std::string(line.substr(from, end + 4 - from));
            return end + 4;
          }
        }
        return std::nullopt;
      },
      false);
}

std::optional<KWClanMessageAttachmentScreenshot> KWClanMessageAttachmentScreenshot::attachmentFromString(
    std::string_view s) {
  // In a long line the 32 characters follow a hyphen, while the short form wants them right after
  // a space. The short form thus passes such a line on to the second search.
  if (auto found = lastMatch<KWClanMessageAttachmentScreenshot>(s, shortScreenshotAt, true)) return found;
  return lastMatch<KWClanMessageAttachmentScreenshot>(s, longScreenshotAt, true);
}

std::optional<KWClanMessageAttachmentGame> KWClanMessageAttachmentGame::attachmentFromString(
    std::string_view raw) {
  // A backslash before a line feed stands for the line feed.
  std::string line;
  line.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    // Skips only the backslash; the line feed is added in the next pass. Other backslashes, such
    // as those of JSON escapes, are kept.
    if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
    line += raw[i];
  }
  // "(.*?) app_request", each match from the end of the last; the share's
  // JSON may hold the line feeds its continued lines brought.
  static constexpr std::string_view kTail = " app_request";
  std::optional<KWClanMessageAttachmentGame> game;
  size_t start = 0;
  while (true) {
    const size_t at = line.find(kTail, start);
    if (at == std::string::npos) break;
    KWClanMessageAttachmentGame g;
    const auto j = nlohmann::json::parse(line.substr(start, at - start), nullptr, false);
    // Text that does not parse gives a discarded value, which is no object, so the fields stay
    // unset. The marker alone is enough for the line to count as a game share.
    if (j.is_object()) {
      g.title = stringField(j, "title");
      g.message = stringField(j, "message");
      g.url = stringField(j, "url");
      g.data = stringField(j, "data");
      g.messageType = stringField(j, "type");
      g.fromOpenId = stringField(j, "from_open_id");
      g.toOpenId = stringField(j, "to_open_id");
      g.mediaTagName = stringField(j, "media_tag");
      if (auto id = j.find("app_id"); id != j.end()) {
        if (id->is_number_integer())
          g.appId = jsonInteger<int32_t>(*id);
        else if (id->is_string()) {
          const auto text = id->get<std::string>();
          char* end = nullptr;
          const long long v = std::strtoll(text.c_str(), &end, 10);
          // The whole string has to be a number: "12x" stops at the x and is refused. On overflow
          // strtoll returns the limit of long long, which in_range then rejects.
          if (!text.empty() && end && *end == '\0' && std::in_range<int32_t>(v))
            g.appId = static_cast<int32_t>(v);
        }
      }
      if (auto v = j.find("to_id"); v != j.end() && v->is_number()) g.toId = v->get<double>();
      if (auto v = j.find("to_type"); v != j.end() && v->is_number()) g.toType = v->get<double>();
      if (auto image = stringField(j, "image")) {
        // One field serves two purposes: exactly 32 lower-case letters or digits are taken as an
        // md5, anything else as a URL.
        if (image->size() == 32 && run32(*image, 0, isAlnumLower))
          g.imageMD5 = image;
        else
          g.imageURL = image;
      }
    }
    game = std::move(g);
    // The next share's JSON starts right after this marker, and text behind the last marker is
    // ignored.
    start = at + kTail.size();
  }
  return game;
}

// Every kind in the variant needs a std::string md5 for this to compile. The result refers into
// the attachment itself, so it must not outlive it.
const std::string& kwAttachmentMD5(const KWClanMessageAttachment& a) {
  return std::visit([](const auto& x) -> const std::string& { return x.md5; }, a);
}

std::optional<KWClanMessageAttachment> KWClanMessageAttachmentFactory::attachmentFromString(
    std::string_view line) {
  // Far beyond any real attachment line; the readers' searches stay cheap.
  if (line.size() > kMaxLineBytes) return std::nullopt;
  // The order decides when a line fits two kinds: "x <32 hex digits> a.png" also matches the short
  // screenshot form, but is returned as an emoticon.
  if (auto e = KWClanMessageAttachmentEmoticon::attachmentFromString(line))
    return KWClanMessageAttachment(*e);
  if (auto s = KWClanMessageAttachmentScreenshot::attachmentFromString(line))
    return KWClanMessageAttachment(*s);
  if (auto g = KWClanMessageAttachmentGame::attachmentFromString(line)) return KWClanMessageAttachment(*g);
  return std::nullopt;
}

}  // namespace tolvan
