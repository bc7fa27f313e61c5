/*
 * Turns a message's list of elements into bytes and back, in a compact binary form or as JSON
 * text. Archiving runs each element through writeElement() into one Writer, or through
 * elementJSON() into a JSON array. Unarchiving looks at the first four bytes to choose between a
 * Reader with readElement() and the JSON parser with elementFrom(). The binary form carries no
 * field names, so writeElement() and readElement() must handle the same fields in the same order.
 * Damage inside the binary form drops the whole list, and a result without elements becomes one
 * unknown element, so the returned list is not empty.
 */
#include "chat/KWMessageElementArchive.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/foundation/BoundedJSON.h"
#include "util/JSONNumbers.h"

namespace tolvan {
namespace {

// The binary form: a 4-byte mark that no JSON text starts with, then the
// element count and each element's kind and fields; numbers are LEB128
// varints, strings a varint length and the bytes, optional values a presence
// byte. Archives written before it are JSON and still read. The mark's last
// byte is the version: 2 adds a request's id and answer, 3 an app element's
// game, player, tag, data and picture URL, 4 a request's own words and a
// notification's links, link title and icon; 1 to 3 still read.
constexpr unsigned char kMarkPrefix[3] = {0x00, 'K', 'E'};
// kwUnarchiveElements() accepts versions 1 up to this one. A field added to the binary layout
// needs a higher number here and a version test in readElement(), or older archives would be read
// out of step.
constexpr uint8_t kVersion = 4;
constexpr unsigned char kMark[4] = {0x00, 'K', 'E', kVersion};

// Writes through a pointer into a buffer sized up front (grown when an
// estimate falls short), so a number or a string is one bounds check.
class Writer {
 public:
  // The buffer is filled to its expected size at once; size_ tells how much of it has been
  // written.
  explicit Writer(size_t expected) : out_(expected) {}
  void u(uint64_t v) {
    // Ten bytes hold any 64-bit value at seven bits each. Room is made before the pointer is
    // taken, because growing the buffer can move it.
    room(10);
    uint8_t* p = out_.data() + size_;
    // The low seven bits go first, with the top bit set while more follow: 300 becomes 0xAC, then
    // 2 is left and is written as 0x02.
    while (v >= 0x80) {
      *p++ = static_cast<uint8_t>(v | 0x80);
      v >>= 7;
    }
    *p++ = static_cast<uint8_t>(v);
    size_ = static_cast<size_t>(p - out_.data());
  }
  void str(std::string_view t) {
    u(t.size());
    // The length has already moved size_, so room for the text is checked separately.
    room(t.size());
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!t.empty()) std::memcpy(out_.data() + size_, t.data(), t.size());
    size_ += t.size();
  }
  void flag(bool b) {
    room(1);
    out_[size_++] = b ? 1 : 0;
  }
  void bytes(const void* data, size_t n) {
    room(n);
    std::memcpy(out_.data() + size_, data, n);
    size_ += n;
  }
  std::vector<uint8_t> finish() {
    // Cuts off the unused tail, which would otherwise be read as trailing data and make the
    // archive count as damaged. Call this last: the buffer is moved out, while size_ keeps its
    // value.
    out_.resize(size_);
    return std::move(out_);
  }

 private:
  void room(size_t n) {
    // At least doubles, so that many small writes cause few reallocations. With 95 of 100 bytes
    // used, a request for 10 grows the buffer to 200; a request for 500 grows it to 595.
    if (size_ + n > out_.size()) out_.resize(std::max(out_.size() * 2, size_ + n));
  }
  std::vector<uint8_t> out_;
  size_t size_ = 0;
};

// Bounds-checked: any read past the end or an oversized length sets `bad`
// and yields zero values, so damaged data can only read as the unknown element.
class Reader {
 public:
  // Borrows the bytes, which must outlive the reader. The version comes from the mark and tells
  // readElement() which fields are present.
  Reader(const uint8_t* p, const uint8_t* end, int version) : version(version), p_(p), end_(end) {}
  const int version;
  uint64_t u() {
    uint64_t v = 0;
    // Reverses Writer::u(): 0xAC gives 44, and 0x02 shifted by seven adds 256, which makes 300.
    // The shift limit allows ten bytes; if the tenth still announces another one, the read fails.
    for (int shift = 0; shift < 64; shift += 7) {
      if (p_ == end_) return fail();
      const uint8_t b = *p_++;
      v |= uint64_t(b & 0x7f) << shift;
      if (!(b & 0x80)) return v;
    }
    return fail();
  }
  uint32_t u32() {
    const uint64_t v = u();
    // A value too large for 32 bits counts as damage and is not cut down to fit.
    return v > UINT32_MAX ? static_cast<uint32_t>(fail()) : static_cast<uint32_t>(v);
  }
  void str(std::string& t) {
    const uint64_t n = u();
    // Compares the length with the bytes left instead of adding it to the pointer, since a huge
    // length could carry the pointer past the buffer.
    if (n > size_t(end_ - p_)) {
      fail();
      return;
    }
    t.assign(reinterpret_cast<const char*>(p_), n);
    p_ += n;
  }
  std::string str() {
    std::string t;
    str(t);
    return t;
  }
  bool flag() {
    if (p_ == end_) return fail();
    return *p_++ != 0;
  }
  // A count of items that each take at least one byte.
  size_t count() {
    // With 5 bytes left, a count of 1000 cannot be true and fails here, before a caller reserves
    // memory or loops for it.
    const uint64_t n = u();
    return n > size_t(end_ - p_) ? static_cast<size_t>(fail()) : static_cast<size_t>(n);
  }
  bool bad = false;
  bool atEnd() const { return p_ == end_; }

 private:
  uint64_t fail() {
    bad = true;
    // Jumping to the end makes later reads fail too, so callers may read several fields and check
    // `bad` afterwards. It also makes atEnd() true, which is why atEnd() alone does not prove
    // success.
    p_ = end_;
    return 0;
  }
  const uint8_t* p_;
  const uint8_t* end_;
};

// The field order is the format: readOptionalImage() reads these seven fields back in the same
// sequence.
void writeImage(Writer& w, const KWImageInfo& i) {
  w.str(i.md5);
  w.str(i.fileID);
  w.u(i.imageType);
  w.str(i.fmt);
  w.u(i.width);
  w.u(i.height);
  w.str(i.url);
}
void writeOptionalImage(Writer& w, const KWOptionalImageInfo& i) {
  w.flag(i.has_value());
  if (i) writeImage(w, *i);
}
std::optional<KWImageInfo> readOptionalImage(Reader& r) {
  // A failed read of the presence byte gives false, so damaged data ends here as an absent image
  // with `bad` set.
  if (!r.flag()) return std::nullopt;
  KWImageInfo i;
  r.str(i.md5);
  r.str(i.fileID);
  i.imageType = r.u32();
  r.str(i.fmt);
  i.width = r.u32();
  i.height = r.u32();
  r.str(i.url);
  return i;
}
// The presence byte keeps an absent string apart from an empty one: absent is a single 0, empty is
// a 1 followed by a zero length.
void writeOptionalString(Writer& w, const std::optional<std::string>& t) {
  w.flag(t.has_value());
  if (t) w.str(*t);
}
std::optional<std::string> readOptionalString(Reader& r) {
  if (!r.flag()) return std::nullopt;
  return r.str();
}

// Writes the kind first, because readElement() needs it to know which fields follow. A change of
// order or type here must be matched there, and it changes the meaning of stored archives.
void writeElement(Writer& w, const KWMessageElement& e) {
  w.u(e.type);
  switch (e.type) {
    case KWMessageElement::RichText:
      w.u(e.runs.size());
      for (const auto& run : e.runs) {
        w.u(run.type);
        w.str(run.text);
        w.str(run.path);
        w.str(run.url);
        writeOptionalImage(w, run.imageInfo);
      }
      break;
    case KWMessageElement::Sticker:
    case KWMessageElement::Image:
      // Both kinds share one layout, so fields that a kind leaves empty are still written, at one
      // byte for each empty string.
      writeOptionalImage(w, e.imageInfo);
      w.str(e.path);
      w.str(e.stickerURL);
      w.u(e.imageKind);
      w.str(e.imageURL);
      w.str(e.thumbnailURL);
      w.str(e.cacheURL);
      break;
    case KWMessageElement::Event:
      w.u(e.event->eventType);
      w.u(e.event->uid);
      w.u(e.event->relatedID);
      w.u(e.event->uids.size());
      for (uint64_t id : e.event->uids) w.u(id);
      writeOptionalString(w, e.event->discussionName);
      break;
    case KWMessageElement::Request:
      w.u(e.request->requestType);
      w.u(e.request->requesterUID);
      w.u(e.request->targetID);
      w.u(e.request->requestID);
      w.u(e.request->status);
      w.str(e.request->requestMessage);
      break;
    case KWMessageElement::Notification:
      w.str(e.notification->title);
      w.str(e.notification->content);
      w.u(e.notification->links.size());
      for (const auto& link : e.notification->links) w.str(link);
      w.str(e.notification->linkName);
      w.str(e.notification->icon);
      break;
    case KWMessageElement::App:
      w.u(e.app->displayType);
      writeOptionalString(w, e.app->title);
      w.str(e.app->text);
      w.str(e.app->message);
      w.u(e.app->uris.size());
      for (const auto& uri : e.app->uris) w.str(uri);
      w.str(e.cacheURL);
      // The id follows its presence byte, so an id of 0 stays distinct from no id.
      w.flag(e.app->appID.has_value());
      if (e.app->appID) w.u(*e.app->appID);
      w.str(e.app->openID);
      w.str(e.app->mediaTag);
      w.str(e.app->data);
      w.str(e.app->image);
      break;
    case KWMessageElement::StoreSticker:
      w.u(e.sticker->stickerType);
      w.str(e.sticker->name);
      w.str(e.sticker->path);
      w.str(e.sticker->fileID);
      break;
    // An unknown element consists of its kind alone, and readElement() likewise reads nothing more
    // for it.
    default:
      break;
  }
}

// Fills `e` in place: elements are large, and a copy per element shows.
void readElement(Reader& r, KWMessageElement& e) {
  const uint64_t type = r.u();
  // Without a known kind there is no telling how many bytes the fields take, so the next element
  // cannot be found and the whole archive is given up.
  if (type < 1 || type > 9) {
    r.bad = true;
    return;
  }
  e.type = static_cast<KWMessageElement::Type>(type);
  switch (e.type) {
    case KWMessageElement::RichText: {
      const size_t n = r.count();
      e.runs.reserve(n);
      // The test of `bad` ends the loop at the first failure; without it, the remaining rounds
      // would add empty runs.
      for (size_t i = 0; i < n && !r.bad; ++i) {
        // Filled before it goes in: emplace_back() would zero the run first.
        KWRichTextRun run;
        const uint64_t rt = r.u();
        // All runs share one layout, so an unknown run type does no harm to the reading position.
        // A type of 7 becomes plain text and keeps its words.
        run.type = rt >= 1 && rt <= 4 ? static_cast<KWRichTextRun::Type>(rt) : KWRichTextRun::Text;
        r.str(run.text);
        r.str(run.path);
        r.str(run.url);
        run.imageInfo = readOptionalImage(r);
        e.runs.push_back(std::move(run));
      }
      break;
    }
    case KWMessageElement::Sticker:
    case KWMessageElement::Image:
      e.imageInfo = readOptionalImage(r);
      r.str(e.path);
      r.str(e.stickerURL);
      e.imageKind = static_cast<uint8_t>(r.u());
      r.str(e.imageURL);
      r.str(e.thumbnailURL);
      r.str(e.cacheURL);
      break;
    case KWMessageElement::Event: {
      e.event->eventType = r.u32();
      e.event->uid = r.u();
      e.event->relatedID = r.u();
      const size_t n = r.count();
      for (size_t i = 0; i < n && !r.bad; ++i) e.event->uids.push_back(r.u());
      e.event->discussionName = readOptionalString(r);
      break;
    }
    case KWMessageElement::Request:
      e.request->requestType = r.u32();
      e.request->requesterUID = r.u();
      e.request->targetID = r.u();
      // A version 1 archive has the next element's bytes at this point. Reading on without the
      // test would consume them, so the two fields keep their defaults instead.
      if (r.version >= 2) {
        e.request->requestID = r.u();
        e.request->status = r.u32();
      }
      if (r.version >= 4) r.str(e.request->requestMessage);
      break;
    case KWMessageElement::Notification:
      r.str(e.notification->title);
      r.str(e.notification->content);
      // Before version 4 a notification ends after its content; the links stay empty and the next
      // element starts here.
      if (r.version >= 4) {
        const size_t n = r.count();
        for (size_t i = 0; i < n && !r.bad; ++i) e.notification->links.push_back(r.str());
        r.str(e.notification->linkName);
        r.str(e.notification->icon);
      }
      break;
    case KWMessageElement::App: {
      e.app->displayType = r.u32();
      e.app->title = readOptionalString(r);
      r.str(e.app->text);
      r.str(e.app->message);
      const size_t n = r.count();
      for (size_t i = 0; i < n && !r.bad; ++i) e.app->uris.push_back(r.str());
      r.str(e.cacheURL);
      // The older fields, cacheURL included, come before this test because every version has them
      // in that order.
      if (r.version >= 3) {
        if (r.flag()) e.app->appID = r.u32();
        r.str(e.app->openID);
        r.str(e.app->mediaTag);
        r.str(e.app->data);
        r.str(e.app->image);
      }
      break;
    }
    case KWMessageElement::StoreSticker:
      e.sticker->stickerType = r.u32();
      r.str(e.sticker->name);
      r.str(e.sticker->path);
      r.str(e.sticker->fileID);
      break;
    default:
      break;
  }
}

using nlohmann::json;

// A number the field cannot hold (not whole, out of its range) reads as the
// field's default, never as a wrapped or truncated value.
template <class T>
T numberOr(const json& j, const char* key, T fallback) {
  return jsonIntegerAt<T>(j, key).value_or(fallback);
}

// A braced list of pairs that each start with a string becomes a JSON object. imageFrom() looks up
// the same key names.
json imageJSON(const KWImageInfo& i) {
  return {{"md5", i.md5}, {"file_id", i.fileID}, {"image_type", i.imageType},
          {"fmt", i.fmt}, {"width", i.width},    {"height", i.height},
          {"url", i.url}};
}
// A missing key gives the default, but value() throws when a key holds another type, such as a
// number under "md5". kwUnarchiveElements() catches that.
KWImageInfo imageFrom(const json& j) {
  KWImageInfo i;
  i.md5 = j.value("md5", "");
  i.fileID = j.value("file_id", "");
  i.imageType = numberOr<unsigned>(j, "image_type", 0u);
  i.fmt = j.value("fmt", "");
  i.width = numberOr<unsigned>(j, "width", 0u);
  i.height = numberOr<unsigned>(j, "height", 0u);
  i.url = j.value("url", "");
  return i;
}

// The kind is stored as its number, so the enum values are part of the stored format and must not
// be renumbered. Optional fields are left out when absent, and elementFrom() tests for their keys.
json elementJSON(const KWMessageElement& e) {
  json j{{"type", e.type}};
  switch (e.type) {
    case KWMessageElement::RichText: {
      json runs = json::array();
      for (const auto& r : e.runs) {
        json rj{{"type", r.type}, {"text", r.text}, {"path", r.path}, {"url", r.url}};
        if (r.imageInfo) rj["image"] = imageJSON(*r.imageInfo);
        runs.push_back(std::move(rj));
      }
      j["runs"] = std::move(runs);
      break;
    }
    case KWMessageElement::Sticker:
    case KWMessageElement::Image:
      if (e.imageInfo) j["image"] = imageJSON(*e.imageInfo);
      j["path"] = e.path;
      j["sticker_url"] = e.stickerURL;
      j["image_kind"] = e.imageKind;
      j["image_url"] = e.imageURL;
      j["thumbnail_url"] = e.thumbnailURL;
      j["cache_url"] = e.cacheURL;
      break;
    case KWMessageElement::Event:
      j["event"] = {{"event_type", e.event->eventType},
                    {"uid", e.event->uid},
                    {"related_id", e.event->relatedID},
                    {"uids", e.event->uids}};
      if (e.event->discussionName) j["event"]["name"] = *e.event->discussionName;
      break;
    case KWMessageElement::Request:
      j["request"] = {{"request_type", e.request->requestType},
                      {"requester_uid", e.request->requesterUID},
                      {"target_id", e.request->targetID},
                      {"request_id", e.request->requestID},
                      {"status", e.request->status}};
      break;
    case KWMessageElement::Notification:
      j["notification"] = {{"title", e.notification->title}, {"content", e.notification->content}};
      break;
    case KWMessageElement::App:
      j["app"] = {{"display_type", e.app->displayType},
                  {"text", e.app->text},
                  {"message", e.app->message},
                  {"uris", e.app->uris}};
      if (e.app->title) j["app"]["title"] = *e.app->title;
      if (e.app->appID) j["app"]["app_id"] = *e.app->appID;
      j["app"]["open_id"] = e.app->openID;
      j["app"]["media_tag"] = e.app->mediaTag;
      j["app"]["data"] = e.app->data;
      j["app"]["image"] = e.app->image;
      j["cache_url"] = e.cacheURL;
      break;
    case KWMessageElement::StoreSticker:
      j["sticker"] = {{"sticker_type", e.sticker->stickerType},
                      {"name", e.sticker->name},
                      {"path", e.sticker->path},
                      {"file_id", e.sticker->fileID}};
      break;
    default:
      break;
  }
  return j;
}

KWMessageElement elementFrom(const json& j) {
  KWMessageElement e;
  // A missing or unreadable kind becomes 8, the unknown kind. Unlike in the binary form, a kind
  // outside 1 to 9 costs just this element, since JSON marks where each one ends.
  const unsigned type = numberOr<unsigned>(j, "type", 8u);
  if (type < 1 || type > 9) return KWMessageElement::unknownElement();
  e.type = static_cast<KWMessageElement::Type>(type);
  switch (e.type) {
    case KWMessageElement::RichText:
      for (const auto& rj : j.value("runs", json::array())) {
        KWRichTextRun r;
        const unsigned rt = numberOr<unsigned>(rj, "type", 1u);
        r.type = rt >= 1 && rt <= 4 ? static_cast<KWRichTextRun::Type>(rt) : KWRichTextRun::Text;
        r.text = rj.value("text", "");
        r.path = rj.value("path", "");
        r.url = rj.value("url", "");
        // The key must be tested first: operator[] on a const JSON object requires that the key
        // exists.
        if (rj.contains("image")) r.imageInfo = imageFrom(rj["image"]);
        e.runs.push_back(std::move(r));
      }
      break;
    case KWMessageElement::Sticker:
    case KWMessageElement::Image:
      if (j.contains("image")) e.imageInfo = imageFrom(j["image"]);
      e.path = j.value("path", "");
      e.stickerURL = j.value("sticker_url", "");
      // Read as a uint8_t, so a stored 300 does not wrap to 44 but gives 0, which is OutsideURL.
      e.imageKind = numberOr<uint8_t>(j, "image_kind", 0);
      e.imageURL = j.value("image_url", "");
      e.thumbnailURL = j.value("thumbnail_url", "");
      e.cacheURL = j.value("cache_url", "");
      break;
    case KWMessageElement::Event: {
      // at() throws when the nested object is missing, and that discards the whole list in
      // kwUnarchiveElements(), not just this element.
      const json& ej = j.at("event");
      e.event->eventType = numberOr<unsigned>(ej, "event_type", 0u);
      e.event->uid = numberOr<uint64_t>(ej, "uid", 0);
      e.event->relatedID = numberOr<uint64_t>(ej, "related_id", 0);
      // A missing or non-array list leaves the ids empty, and an entry that is not a usable number
      // is skipped while the others are kept.
      if (auto uids = ej.find("uids"); uids != ej.end() && uids->is_array()) {
        for (const auto& uid : *uids)
          if (auto id = jsonInteger<uint64_t>(uid)) e.event->uids.push_back(*id);
      }
      if (ej.contains("name")) e.event->discussionName = ej["name"].get<std::string>();
      break;
    }
    case KWMessageElement::Request: {
      const json& rj = j.at("request");
      // The values are matched by position, not by name. The ids share one type, so swapping two
      // of them would still compile.
      e.request = {numberOr<unsigned>(rj, "request_type", 0u), numberOr<uint64_t>(rj, "requester_uid", 0),
                   numberOr<uint64_t>(rj, "target_id", 0), numberOr<uint64_t>(rj, "request_id", 0),
                   numberOr<unsigned>(rj, "status", 0u)};
      break;
    }
    case KWMessageElement::Notification:
      e.notification = {j.at("notification").value("title", ""), j.at("notification").value("content", "")};
      break;
    case KWMessageElement::App: {
      const json& aj = j.at("app");
      e.app->displayType = numberOr<unsigned>(aj, "display_type", 0u);
      e.app->text = aj.value("text", "");
      e.app->message = aj.value("message", "");
      e.app->uris = aj.value("uris", std::vector<std::string>{});
      if (aj.contains("title")) e.app->title = aj["title"].get<std::string>();
      // An absent or unreadable id leaves the field unset, where a default of 0 would look like a
      // real id.
      if (auto appID = jsonIntegerAt<uint32_t>(aj, "app_id")) e.app->appID = *appID;
      e.app->openID = aj.value("open_id", "");
      e.app->mediaTag = aj.value("media_tag", "");
      e.app->data = aj.value("data", "");
      e.app->image = aj.value("image", "");
      e.cacheURL = j.value("cache_url", "");
      break;
    }
    case KWMessageElement::StoreSticker: {
      const json& sj = j.at("sticker");
      e.sticker = {numberOr<unsigned>(sj, "sticker_type", 0u), sj.value("name", ""), sj.value("path", ""),
                   sj.value("file_id", "")};
      break;
    }
    default:
      break;
  }
  return e;
}

// Enough room for the usual element in one allocation (numbers take a few
// bytes each; the strings dominate).
size_t estimatedSize(const std::vector<KWMessageElement>& elements) {
  // Space for the mark and the element count. One rich-text element with a single run of 100 bytes
  // of text and no image is estimated at 12 + 48 + 16 + 100 = 176 bytes and takes 112. Strings of
  // events, requests, notifications and apps are not counted; Writer grows for them.
  size_t n = sizeof(kMark) + 8;
  for (const auto& e : elements) {
    n += 48 + e.path.size() + e.stickerURL.size() + e.imageURL.size() + e.thumbnailURL.size() +
         e.cacheURL.size();
    if (e.imageInfo) n += 48 + e.imageInfo->md5.size() + e.imageInfo->fileID.size() + e.imageInfo->url.size();
    for (const auto& run : e.runs) {
      n += 16 + run.text.size() + run.path.size() + run.url.size();
      if (run.imageInfo)
        n += 48 + run.imageInfo->md5.size() + run.imageInfo->fileID.size() + run.imageInfo->url.size();
    }
  }
  return n;
}

}  // namespace

// The mark must come first, as kwUnarchiveElements() recognises the format by it. An empty list
// gives the mark and a zero count, and reads back as one unknown element.
std::vector<uint8_t> kwArchiveElements(const std::vector<KWMessageElement>& elements) {
  Writer w(estimatedSize(elements));
  w.bytes(kMark, sizeof(kMark));
  w.u(elements.size());
  for (const auto& e : elements) writeElement(w, e);
  return w.finish();
}

std::vector<uint8_t> kwArchiveElementsAsJSON(const std::vector<KWMessageElement>& elements) {
  json list = json::array();
  for (const auto& e : elements) list.push_back(elementJSON(e));
  // dump() throws if a string is not valid UTF-8, and the exception reaches the caller. The binary
  // form copies string bytes as they are and has no such condition.
  const std::string text = list.dump();
  return {text.begin(), text.end()};
}

std::vector<KWMessageElement> kwUnarchiveElements(const std::vector<uint8_t>& bytes) {
  std::vector<KWMessageElement> out;
  // The size is tested first, because the comparison and bytes[3] need four bytes. Prefix and
  // version are tested apart so that older versions match too; a version above kVersion is not
  // taken as binary.
  const bool binary = bytes.size() >= sizeof(kMark) &&
                      std::memcmp(bytes.data(), kMarkPrefix, sizeof(kMarkPrefix)) == 0 && bytes[3] >= 1 &&
                      bytes[3] <= kVersion;
  if (binary) {
    Reader r(bytes.data() + sizeof(kMark), bytes.data() + bytes.size(), bytes[3]);
    const size_t n = r.count();
    // Avoids moving large elements as the list grows; count() has already limited n to the number
    // of bytes left.
    out.reserve(n);
    for (size_t i = 0; i < n && !r.bad; ++i) readElement(r, out.emplace_back());
    // Bytes left over after the last element mean that reading went out of step somewhere, so they
    // count as damage just like a failed read.
    if (r.bad || !r.atEnd()) out.clear();
    if (out.empty()) out.push_back(KWMessageElement::unknownElement());
    return out;
  }
  // A failed parse becomes a JSON null, which is not an array and so ends as the unknown element
  // below.
  json list = platform::parseBoundedJSON(bytes).value_or(nullptr);
  if (list.is_array()) {
    try {
      for (const auto& j : list) {
        // Entries that are not objects are skipped, and the rest of the list is kept.
        if (j.is_object()) out.push_back(elementFrom(j));
      }
    } catch (const json::exception&) {
      // Elements read before the exception are dropped as well, so a message is not shown with its
      // end missing.
      out.clear();
    }
  }
  if (out.empty()) out.push_back(KWMessageElement::unknownElement());
  return out;
}

}  // namespace tolvan
