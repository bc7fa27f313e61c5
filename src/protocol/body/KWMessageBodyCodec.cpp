/*
 * Translates between message bodies, which are escaped text with inline img and lnk tags, and
 * lists of message elements. Decoding checks the UTF-8, finds the tags, and turns text, emoticons
 * and links into runs of a rich text element, while stickers and images become elements of their
 * own. Image details are not in the body: a tag carries a type and an md5, which decoding looks up
 * in the map made by imageMap and encoding pairs with an info appended to a separate list. Text
 * and attribute values stay escaped views of the body until they are stored in a run or element.
 */
#include "protocol/body/KWMessageBodyCodec.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <optional>

namespace tolvan {
namespace {

// Parallel to kChars: the same index means the same character, and entityFor relies on that order
// too, so a change must be made in all three. "&equal;" and "&semi;" are not among the five
// entities XML predefines, so a general XML parser would not know them.
constexpr std::string_view kEntities[] = {"&amp;", "&quot;", "&apos;", "&lt;", "&gt;", "&equal;", "&semi;"};
constexpr char kChars[] = {'&', '"', '\'', '<', '>', '=', ';'};

// An empty result means the character needs no escape; encodeTextString then copies it as it is.
std::string_view entityFor(char c) {
  switch (c) {
    case '&':
      return kEntities[0];
    case '"':
      return kEntities[1];
    case '\'':
      return kEntities[2];
    case '<':
      return kEntities[3];
    case '>':
      return kEntities[4];
    case '=':
      return kEntities[5];
    case ';':
      return kEntities[6];
    default:
      return {};
  }
}

// Character classes of tags, one table look-up per byte.
enum : uint8_t { kNameStart = 1, kNameChar = 2, kSpace = 4 };
// Filled at compile time. Bytes from 0x80 up get class 0, so a tag or attribute name with a
// non-ASCII letter ends there and the tag is refused.
constexpr std::array<uint8_t, 256> kNameClass = [] {
  std::array<uint8_t, 256> t{};
  for (int c = 0; c < 256; ++c) {
    const bool start = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
    const bool other = (c >= '0' && c <= '9') || c == '-' || c == '.';
    const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    t[c] = static_cast<uint8_t>((start ? kNameStart | kNameChar : 0) | (other ? kNameChar : 0) |
                                (space ? kSpace : 0));
  }
  return t;
}();
// The cast to unsigned char is needed here and in the two functions below: where char is signed, a
// byte above 0x7F would give a negative index.
bool isNameStart(char c) {
  return kNameClass[static_cast<unsigned char>(c)] & kNameStart;
}
bool isNameChar(char c) {
  return kNameClass[static_cast<unsigned char>(c)] & kNameChar;
}
bool isSpace(char c) {
  return kNameClass[static_cast<unsigned char>(c)] & kSpace;
}

// A leading-number parse: optional sign and digits; anything else reads as 0.
long leadingNumber(const std::string_view* text) {
  // Null stands for an absent attribute. It reads as 0, so an img tag without a type is treated
  // like type 0, an emoticon.
  if (!text) return 0;
  size_t i = 0;
  const std::string_view s = *text;
  while (i < s.size() && isSpace(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  long value = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    // Clamps before the multiplication could overflow. Digits after a number are ignored
    // otherwise: "12ab" gives 12, and "ab" gives 0.
    if (value > (LONG_MAX - 9) / 10) return negative ? LONG_MIN : LONG_MAX;
    value = value * 10 + (s[i] - '0');
  }
  return negative ? -value : value;
}

// The default splitter: the whole text as one plain run.
std::vector<KWRichTextRun> plainRuns(std::string_view text) {
  return {KWRichTextRun::plain(std::string(text))};
}

}  // namespace

// The pointer leads into this tag, so it is valid only while the attributes stay unchanged. Null
// means the key is missing, which differs from a pointer to an empty value.
const std::string* KWBodyTag::attribute(std::string_view key) const {
  for (const auto& [k, v] : attributes) {
    if (k == key) return &v;
  }
  return nullptr;
}

KWMessageBodyCodec::KWMessageBodyCodec(KWBodyCodecServices services) : services_(std::move(services)) {
  // Recorded before the default is put in, because afterwards splitRuns is set in either case.
  // Decoding uses the flag to build plain runs in place without calling the splitter.
  customSplit_ = static_cast<bool>(services_.splitRuns);
  if (!services_.splitRuns) services_.splitRuns = plainRuns;
}

const std::vector<std::pair<char, std::string_view>>& KWMessageBodyCodec::xmlEscapeTable() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid. The entity views point at string literals.
  static const std::vector<std::pair<char, std::string_view>> table = [] {
    std::vector<std::pair<char, std::string_view>> t;
    for (size_t i = 0; i < std::size(kChars); ++i) t.emplace_back(kChars[i], kEntities[i]);
    return t;
  }();
  return table;
}

// Escapes byte by byte: the seven characters are ASCII, so no multi-byte
// sequence can contain them, and a combining mark after one of them must not
// let a raw "<" or "&" through into the body.
std::string KWMessageBodyCodec::encodeTextString(std::string_view text) {
  std::string out;
  // Leaves room for an eighth more than the input; text with many escapes just grows the string
  // further.
  out.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    std::string_view e = entityFor(c);
    if (e.empty())
      out.push_back(c);
    else
      out.append(e);
  }
  return out;
}

// Works in one pass and doesn't look again at what it has put out, which makes it the inverse of
// encodeTextString: "&amp;lt;" becomes "&lt;" and not "<".
std::string KWMessageBodyCodec::decodeTextString(std::string_view text) {
  if (text.find('&') == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    size_t amp = text.find('&', i);
    if (amp == std::string_view::npos) {
      out.append(text.substr(i));
      break;
    }
    out.append(text.substr(i, amp - i));
    i = amp;
    bool matched = false;
    for (size_t k = 0; k < std::size(kEntities); ++k) {
      if (text.substr(i, kEntities[k].size()) == kEntities[k]) {
        out.push_back(kChars[k]);
        i += kEntities[k].size();
        matched = true;
        break;
      }
    }
    // An "&" that starts none of the entities is kept as a plain character, so "a & b" and
    // "&nbsp;" come through unchanged. Stepping over it also keeps the loop moving.
    if (!matched) out.push_back(text[i++]);
  }
  return out;
}

// Keeps absent apart from empty: no text stays no text, and an empty text stays an empty text.
std::optional<std::string> KWMessageBodyCodec::decodeOptionalTextString(
    const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return decodeTextString(std::string_view(*text));
}

namespace {

// A tag read in place: views into the body. The tags of this format carry
// three attributes at most, so they are kept inline; a tag with more spills
// into a vector. The inline slots are plain pointers and lengths, left
// unset until written: a decode makes one of these per body.
struct TagView {
  using Attribute = std::pair<std::string_view, std::string_view>;
  static constexpr size_t kInline = 6;
  // The attributes decoding reads, found once while the tag is read.
  enum Known { Type, Md5, Path, Href, Text, kKnownCount };
  // Has no initialisers, so arrays of it cost nothing to create. The default constructor of
  // std::string_view would write to every slot.
  struct Slice {
    const char* data;
    size_t size;
    std::string_view view() const { return {data, size}; }
  };

  std::string_view name;
  Slice keys[kInline];
  Slice values[kInline];
  size_t count = 0;
  std::vector<Attribute> more;
  // An entry may be read only if its bit in `present` is set; otherwise it is unset or left from
  // an earlier tag.
  Slice known[kKnownCount];
  unsigned present = 0;  // bit per Known

  // Resets the counters but not the slots, which are unreadable beyond `count` and without their
  // bit. The name is left alone because parseTag assigns it.
  void clear() {
    count = 0;
    present = 0;
    more.clear();
  }
  // Gives the index into `known`, or -1 for other names. The length is tested first, so the
  // four-byte comparisons can't read past the key.
  static int knownSlot(std::string_view key) {
    if (key.size() == 3) return key[0] == 'm' && key[1] == 'd' && key[2] == '5' ? Md5 : -1;
    if (key.size() != 4) return -1;
    if (std::memcmp(key.data(), "type", 4) == 0) return Type;
    if (std::memcmp(key.data(), "path", 4) == 0) return Path;
    if (std::memcmp(key.data(), "href", 4) == 0) return Href;
    if (std::memcmp(key.data(), "text", 4) == 0) return Text;
    return -1;
  }
  // False for a name the tag has already (XML forbids repeats): a known
  // name is checked by its bit, only another name against the others.
  bool addUnique(std::string_view key, std::string_view value) {
    const int slot = knownSlot(key);
    if (slot >= 0) {
      if (present & (1u << slot)) return false;
      known[slot] = {value.data(), value.size()};
      present |= 1u << slot;
    } else if (has(key)) {
      return false;
    }
    // Known attributes are stored here as well, so that forEach can list them all in the order
    // they were written.
    if (count < kInline) {
      keys[count] = {key.data(), key.size()};
      values[count] = {value.data(), value.size()};
      ++count;
    } else {
      more.emplace_back(key, value);
    }
    return true;
  }
  // No value means the attribute is missing; an attribute written as "" gives an empty view
  // instead.
  std::optional<std::string_view> get(Known k) const {
    if (!(present & (1u << k))) return std::nullopt;
    return known[k].view();
  }
  // The array size of 4 is three letters and the closing zero, so a literal of another length does
  // not compile.
  bool nameIs(const char (&literal)[4]) const {
    return name.size() == 3 && name[0] == literal[0] && name[1] == literal[1] && name[2] == literal[2];
  }
  // Attribute names are a few bytes: compared inline, not through memcmp.
  static bool same(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k) {
      if (a[k] != b[k]) return false;
    }
    return true;
  }
  bool has(std::string_view key) const {
    for (size_t k = 0; k < count; ++k) {
      if (same(keys[k].view(), key)) return true;
    }
    for (const auto& a : more) {
      if (same(a.first, key)) return true;
    }
    return false;
  }
  // The vector is used only once the inline slots are full, so inline first and then the vector
  // gives the order in the tag.
  template <class F>
  void forEach(F&& f) const {
    for (size_t k = 0; k < count; ++k) f(Attribute(keys[k].view(), values[k].view()));
    for (const auto& a : more) f(a);
  }
};

// `bracketFree`: the caller has seen that no "<" follows the first byte
// (decoding finds the tag's end that way), so values need not be searched for one.
bool parseTag(std::string_view s, TagView& tag, bool bracketFree = false) {
  // decodeRichTextBody passes the same TagView for each tag, so what the last one left must go
  // first. After a false result the contents are partial and not to be used.
  tag.clear();
  // Three characters is the shortest possible tag, as in "<a>".
  if (s.size() < 3 || s.front() != '<' || s.back() != '>') return false;
  // The closing ">" is neither a name character, a space, "=" nor a quote:
  // the scans below stop at it without a bounds check of their own.
  size_t i = 1;
  if (!isNameStart(s[i])) return false;
  size_t start = i;
  while (isNameChar(s[i])) ++i;
  tag.name = s.substr(start, i - start);
  const size_t end = s.size() - 1;  // the '>'
  for (;;) {
    const size_t before = i;
    while (isSpace(s[i])) ++i;
    if (i == end) break;
    // A slash is accepted only directly before the ">": "<img/>" and "<img />" pass, "<img / >"
    // does not.
    if (s[i] == '/') {
      if (i + 1 != end) return false;
      break;
    }
    // If no space was skipped, the next attribute touches what precedes it, so a="1"b="2" is
    // refused.
    if (i == before || !isNameStart(s[i])) return false;
    start = i;
    while (isNameChar(s[i])) ++i;
    const std::string_view name = s.substr(start, i - start);
    while (isSpace(s[i])) ++i;
    if (s[i] != '=') return false;
    ++i;
    while (isSpace(s[i])) ++i;
    if (s[i] != '"' && s[i] != '\'') return false;
    const char quote = s[i++];
    start = i;
    if (bracketFree) {
      const void* closing = std::memchr(s.data() + i, quote, end - i);
      if (!closing) return false;
      i = static_cast<size_t>(static_cast<const char*>(closing) - s.data());
    } else {
      // Here a ">" inside quotes belongs to the value, since parseXMLText knows the tag's end from
      // the end of its input. A "<" is refused, as XML requires.
      while (i < end && s[i] != quote) {
        if (s[i] == '<') return false;
        ++i;
      }
      if (i >= end) return false;
    }
    // The value is stored still escaped; whoever reads it has to decode it.
    if (!tag.addUnique(name, s.substr(start, i - start))) return false;
    ++i;
  }
  return true;
}

}  // namespace

// Accepts exactly one tag with nothing before or after it, and copies the views into strings so
// that the result doesn't depend on the input. Attribute values are not decoded: "a&lt;b" stays as
// written.
std::optional<KWBodyTag> KWMessageBodyCodec::parseXMLText(std::string_view s) {
  TagView view;
  if (!parseTag(s, view)) return std::nullopt;
  KWBodyTag tag;
  tag.name.assign(view.name);
  view.forEach([&](const TagView::Attribute& a) {
    tag.attributes.emplace_back(std::string(a.first), std::string(a.second));
  });
  return tag;
}

bool KWMessageBodyCodec::isValidUTF8(std::string_view s) {
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    // Eight ASCII bytes at a time.
    while (i + 8 <= n) {
      uint64_t word;
      // Copied because the position may be unaligned. The mask then tests the top bit of all eight
      // bytes at once; any set bit leaves the rest to the byte-wise code below.
      std::memcpy(&word, s.data() + i, 8);
      if (word & 0x8080808080808080ull) break;
      i += 8;
    }
    if (i == n) break;
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t len;
    uint32_t cp;
    // 0xC0 and 0xC1 could start only overlong forms, and anything above 0xF4 would lie beyond
    // U+10FFFF, so neither is a lead byte here. A stray continuation byte falls through to the
    // refusal as well.
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07;
    } else
      return false;
    if (i + len > n) return false;
    for (size_t k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits. For E2 82 AC: 0x02, then 0x82, then 0x20AC.
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Refuses overlong forms, surrogates and values past the last code point. Two-byte sequences
    // need no such test, since their lead byte starts at 0xC2.
    if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
      return false;
    i += len;
  }
  return true;
}

// Returns an empty string for a path it refuses. The two parts are simply joined, so the base must
// bring its own final slash. With ":" and "%" outside the allowed characters, a path can hold
// neither a scheme nor an escaped dot.
std::string KWMessageBodyCodec::resourceURL(std::string_view base, std::string_view path) {
  if (base.empty() || path.empty() || path.front() == '/') return {};
  for (char c : path) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.' || c == '/';
    if (!ok) return {};
  }
  // No step out of the resource folder.
  size_t pos = 0;
  // The "<=" lets the loop see the empty part after a final slash, so "a/" is refused just like
  // "a//b" and "a/../b". "a/b.png" passes as the parts "a" and "b.png".
  while (pos <= path.size()) {
    size_t slash = path.find('/', pos);
    if (slash == std::string_view::npos) slash = path.size();
    if (path.substr(pos, slash - pos) == ".." || slash == pos) return {};
    pos = slash + 1;
  }
  std::string url(base);
  url.append(path);
  return url;
}

std::string KWMessageBodyCodec::imageURL(std::string_view text) {
  if (text.empty()) return {};
  for (char c : text) {
    if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '<' || c == '>' || c == '\\') return {};
  }
  const size_t colon = text.find(':');
  const size_t slash = text.find('/');
  // Only a colon before the first slash can end a scheme or a host name; a later one is part of
  // the path.
  if (colon != std::string_view::npos && (slash == std::string_view::npos || colon < slash)) {
    std::string scheme(text.substr(0, colon));
    // Setting bit 0x20 lowers ASCII letters, so "HTTPS" is recognised. Only this copy is changed;
    // the address keeps its spelling.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](char c) { return static_cast<char>(c | 0x20); });
    if (scheme == "http" || scheme == "https") {
      if (text.substr(colon, 3) == "://" && text.size() > colon + 3) return std::string(text);
      return {};
    }
    // "host:port/path" has no scheme either; anything else is refused.
    size_t digits = 0;
    size_t k = colon + 1;
    for (; k < text.size() && text[k] >= '0' && text[k] <= '9'; ++k) ++digits;
    // "host:8080/a" passes with its port digits and goes on to get a scheme, while "data:x" and
    // "host:" are refused.
    if (digits == 0 || (k < text.size() && text[k] != '/')) return {};
  }
  // A leading slash means there is no host, which refuses "/a" and "//host/a" alike.
  if (text.front() == '/') return {};
  return "https://" + std::string(text);
}

KWMessageElement KWMessageBodyCodec::stickerElement(std::optional<KWImageInfo> info, std::string path) const {
  KWMessageElement e;
  fillSticker(e, std::move(info), std::move(path));
  return e;
}

void KWMessageBodyCodec::fillSticker(KWMessageElement& e, KWOptionalImageInfo info, std::string path) const {
  e.type = KWMessageElement::Sticker;
  e.imageInfo = std::move(info);
  // Must come before the path is moved away in the next statement. A refused path leaves the URL
  // empty, but the element is still a sticker and keeps its path.
  e.stickerURL = resourceURL(services_.emoticonBase, path);
  e.path = std::move(path);
}

KWMessageElement KWMessageBodyCodec::imageElement(std::optional<KWImageInfo> info, uint8_t imageKind) const {
  KWMessageElement e;
  fillImage(e, std::move(info), imageKind);
  return e;
}

// Without an info, or without a file ID or the download service for that kind, the element is
// still an image but has no URLs.
void KWMessageBodyCodec::fillImage(KWMessageElement& e, KWOptionalImageInfo info, uint8_t imageKind) const {
  e.type = KWMessageElement::Image;
  e.imageKind = imageKind;
  if (info) {
    if (imageKind == KWMessageElement::FileService && !info->fileID.empty() && services_.fileDownloadURL) {
      e.imageURL = services_.fileDownloadURL(info->fileID, false);
      // The second argument asks for the thumbnail. An outside image has no separate one and uses
      // the same address for both.
      e.thumbnailURL = services_.fileDownloadURL(info->fileID, true);
    } else if (imageKind == KWMessageElement::OutsideURL) {
      e.imageURL = imageURL(info->url);
      e.thumbnailURL = e.imageURL;
    }
  }
  // Moved last, since the code above still reads the file ID and URL from it.
  e.imageInfo = std::move(info);
}

// An empty URL is what a refused path gives, so callers may pass the result of resourceURL
// directly.
void KWMessageBodyCodec::prefetch(const std::string& url) const {
  if (url.empty() || !services_.prefetcher) return;
  if (!services_.prefetcher->hasCachedImage(url)) services_.prefetcher->prefetch(url);
}

KWMessageBodyCodec::ImageMap KWMessageBodyCodec::imageMap(const std::vector<KWImageInfo>& images) {
  ImageMap map;
  // The key is type and md5 together, so one md5 may occur under several types. If a pair occurs
  // twice, the later info wins.
  for (const auto& info : images) map.insert_or_assign({info.imageType, info.md5}, info);
  return map;
}

std::vector<KWMessageElement> KWMessageBodyCodec::decodeRichTextBody(std::string_view body,
                                                                     const ImageMap& images) const {
  std::vector<KWMessageElement> list;
  // An empty body is shown as one space, so the result is a rich text element and not an unknown
  // one.
  if (body.empty()) body = " ";
  // One bad byte rejects the whole body. Everything below can therefore cut at ASCII characters
  // without splitting a sequence.
  if (!isValidUTF8(body)) return {KWMessageElement::unknownElement()};
  const void* firstTag = std::memchr(body.data(), '<', body.size());
  // With a custom splitter the shortcut is not taken, because that splitter has to see plain text
  // too.
  if (!firstTag && !customSplit_) {
    // Text alone, the most common body: one element of one run.
    list.reserve(1);
    auto& e = list.emplace_back();
    e.type = KWMessageElement::RichText;
    e.runs.reserve(1);
    e.runs.emplace_back().text = decodeTextString(body);
    return list;
  }
  // An image or sticker with text after it is two elements; growing would
  // move the first.
  list.reserve(2);

  // Runs next to each other share one rich text element; after a sticker or image a new one is
  // opened. The reference holds only until the list grows.
  auto current = [&]() -> KWMessageElement& {
    if (list.empty() || list.back().type != KWMessageElement::RichText) {
      auto& e = list.emplace_back();
      e.type = KWMessageElement::RichText;
      e.runs.reserve(4);  // text, emoticon, text is common; a run is large to move
    }
    return list.back();
  };
  // Text on both sides of a dropped tag is one run, as if the tag weren't there.
  std::string pending;
  // Emits the raw text together with what a dropped tag left waiting. Nothing is added for empty
  // text, so adjacent tags get no empty run between them.
  auto flush = [&](std::string_view raw) {
    if (!pending.empty()) {
      pending.append(raw);
      raw = pending;
    }
    if (raw.empty()) return;
    auto& runsOut = current().runs;
    if (!customSplit_) {
      // Made in place: a run built aside and moved in costs a second one
      // made, moved from and freed.
      runsOut.emplace_back().text = decodeTextString(raw);
    } else {
      std::vector<KWRichTextRun> runs = services_.splitRuns(decodeTextString(raw));
      for (auto& r : runs) runsOut.push_back(std::move(r));
    }
    // Cleared last because `raw` may be a view of this very string.
    pending.clear();
  };
  auto lookup = [&](uint32_t type, std::string_view md5Attr) -> KWOptionalImageInfo {
    // Saves building the key string when nothing can be found. The md5 is decoded because
    // encodeBody escapes it.
    if (images.empty()) return {};
    auto it = images.find(std::pair<uint32_t, std::string>(type, decodeTextString(md5Attr)));
    if (it == images.end()) return {};
    return KWOptionalImageInfo(it->second);
  };

  TagView tagView;
  const TagView* tag = &tagView;
  // Start of the text not yet emitted, while `i` is the scan position. It moves only past
  // recognised tags, so anything refused below remains part of the surrounding text.
  size_t runStart = 0;
  size_t i = firstTag ? static_cast<size_t>(static_cast<const char*>(firstTag) - body.data()) : body.size();
  const size_t n = body.size();
  while (i < n) {
    if (body[i] != '<') {
      const size_t next = body.find('<', i + 1);
      i = next == std::string_view::npos ? n : next;
      continue;
    }
    // The tag ends at the first ">" after it, unless a "<" comes first: two
    // vectorised searches rather than a look at every byte for either.
    const char* text = body.data();
    // A ">" ends the tag even inside quotes. encodeBody escapes it in attribute values, so bodies
    // it wrote are not cut short.
    const void* gt = std::memchr(text + i + 1, '>', n - i - 1);
    if (!gt) break;  // no ">" from here on: no tag can close, the rest is text
    const size_t close = static_cast<size_t>(static_cast<const char*>(gt) - text);
    if (const void* lt = std::memchr(text + i + 1, '<', close - i - 1)) {
      i = static_cast<size_t>(static_cast<const char*>(lt) - text);  // this "<" opens no tag: text
      continue;
    }
    if (!parseTag(body.substr(i, close - i + 1), tagView, true)) {
      i = close + 1;  // not a tag: stays visible as text
      continue;
    }
    // Names are compared exactly, so "<IMG>" stays visible as text.
    const bool isLink = tag->nameIs("lnk");
    if (!isLink && !tag->nameIs("img")) {
      i = close + 1;  // not ours: stays visible as text
      continue;
    }
    // Taken before runStart moves past the tag, which the next lines do for dropped tags too.
    const std::string_view before = body.substr(runStart, i - runStart);
    i = close + 1;
    runStart = i;
    const auto typeAttr = isLink ? std::nullopt : tag->get(TagView::Type);
    const long type = leadingNumber(typeAttr ? &*typeAttr : nullptr);
    if (!isLink && (type < 0 || type > 3)) {
      // For a, a tag of type 9, then b, "a" waits here and the later flush emits the single run
      // "ab".
      pending.append(before);  // a kind from a newer client: dropped
      continue;
    }
    // The text must go out before the tag's own element or run is added, or the order of the
    // message would change.
    flush(before);
    if (isLink) {
      const auto href = tag->get(TagView::Href);
      const auto text = tag->get(TagView::Text);
      KWRichTextRun run;
      run.type = KWRichTextRun::Link;
      if (href) run.url = decodeTextString(*href);
      if (text) run.text = decodeTextString(*text);
      current().runs.push_back(std::move(run));
      continue;
    }
    const auto md5Attr = tag->get(TagView::Md5);
    const std::string_view md5 = md5Attr ? *md5Attr : std::string_view();
    const auto pathAttr = tag->get(TagView::Path);
    std::string path = pathAttr ? decodeTextString(*pathAttr) : std::string();
    switch (type) {
      case 0: {
        KWRichTextRun run;
        run.type = KWRichTextRun::Emoticon;
        run.path = std::move(path);
        run.imageInfo = lookup(0, md5);
        // The check for a prefetcher avoids building a URL that nobody would use. The sticker
        // below needs its URL in any case.
        if (services_.prefetcher) prefetch(resourceURL(services_.emoticonBase, run.path));
        current().runs.push_back(std::move(run));
        break;
      }
      case 1: {
        // The reference is used up before the list can grow again.
        auto& sticker = list.emplace_back();
        fillSticker(sticker, lookup(1, md5), std::move(path));
        prefetch(sticker.stickerURL);
        break;
      }
      case 2:
      case 3:
        fillImage(list.emplace_back(), lookup(static_cast<uint32_t>(type), md5),
                  type == 2 ? KWMessageElement::FileService : KWMessageElement::OutsideURL);
        break;
    }
  }
  // Emits the text after the last tag, or the whole body if it held no tag, along with anything
  // still waiting.
  flush(body.substr(runStart));
  // Reached when the body held nothing but dropped tags, so callers get at least one element.
  if (list.empty()) list.push_back(KWMessageElement::unknownElement());
  return list;
}

// Returns nothing for an element type that has no body form. Infos are appended to `images`, which
// is not cleared, so one list can collect those of several elements.
std::optional<std::string> KWMessageBodyCodec::encodeBody(const KWMessageElement& e,
                                                          std::vector<KWImageInfo>& images) {
  auto md5Of = [](const KWOptionalImageInfo& info) {
    return info ? encodeTextString(info->md5) : std::string();
  };
  std::string body;
  switch (e.type) {
    case KWMessageElement::RichText:
      for (const auto& run : e.runs) {
        switch (run.type) {
          // A phone run is written as plain text; its type is not in the body, and the default
          // decoding gives back a text run.
          case KWRichTextRun::Text:
          case KWRichTextRun::Phone:
            body += encodeTextString(run.text);
            break;
          case KWRichTextRun::Emoticon:
            body += "<img type=\"0\" path=\"" + encodeTextString(run.path) + "\" md5=\"" +
                    md5Of(run.imageInfo) + "\" />";
            // Repeated emoticons add their info again; imageMap later folds equal pairs of type
            // and md5 into one.
            if (run.imageInfo) images.push_back(*run.imageInfo);
            break;
          case KWRichTextRun::Link:
            body += "<lnk href=\"" + encodeTextString(run.url) + "\" text=\"" + encodeTextString(run.text) +
                    "\"/>";
            break;
        }
      }
      // An element without runs gives an empty string, which decoding turns into a single space.
      return body;
    case KWMessageElement::Sticker:
      if (e.imageInfo) images.push_back(*e.imageInfo);
      return "<img type=\"1\" path=\"" + encodeTextString(e.path) + "\" md5=\"" + md5Of(e.imageInfo) + "\"/>";
    case KWMessageElement::Image:
      if (e.imageInfo) images.push_back(*e.imageInfo);
      // These numbers must match the cases in decodeRichTextBody. The tag holds no address:
      // decoding derives the URLs from the info found under this type and md5.
      return std::string("<img type=\"") + (e.imageKind == KWMessageElement::OutsideURL ? "3" : "2") +
             "\" md5=\"" + md5Of(e.imageInfo) + "\" />";
    default:
      return std::nullopt;
  }
}

}  // namespace tolvan
