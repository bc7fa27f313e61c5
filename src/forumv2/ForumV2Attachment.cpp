/*
 * Builds, compares and converts forum attachments, each holding one alternative of a variant:
 * media, link, tag or vote. Factories set the alternative; type(), the comparisons and the
 * encoders then try the accessors in turn and treat the last kind as what remains. Decoding an
 * attachment or a media object reads it twice, first for "type" and then for the keys that type
 * calls for, and both share the same media helpers. Lists share their storage until one is
 * changed. The last function reduces a list to what the older forum can show.
 */
#include "forumv2/ForumV2Attachment.h"

#include <nlohmann/json.hpp>

#include "forumv2/ForumV2Error.h"

namespace tolvan {
namespace {

using nlohmann::json;

constexpr std::string_view kAdhocKeyPrefix = "forumV2Adhoc_";

// Gives items() something to refer to when a list has no storage. It is static because the caller
// keeps a reference after the call returns.
const std::vector<ForumV2Attachment>& emptyAttachments() {
  static const std::vector<ForumV2Attachment> empty;
  return empty;
}

}  // namespace

// These texts are the "type" values in the JSON. The reverse lookup below compares against them,
// but the attachment encoder spells out "link", "tag" and "vote" itself, so a change must be made
// there too.
std::string_view rawValue(ForumV2AttachmentType type) {
  switch (type) {
    case ForumV2AttachmentType::remoteImage:
      return "image";
    case ForumV2AttachmentType::albumImage:
      return "album_image";
    case ForumV2AttachmentType::adhocImage:
      return "adhoc_image";
    case ForumV2AttachmentType::link:
      return "link";
    case ForumV2AttachmentType::tag:
      return "tag";
    case ForumV2AttachmentType::vote:
      return "vote";
  }
  return "";
}

std::optional<ForumV2AttachmentType> forumV2AttachmentTypeFromRawValue(std::string_view text) {
  // The list is written by hand: a new enumerator missing here would still encode, but its text
  // would be rejected as unknown on decoding.
  for (auto t : {ForumV2AttachmentType::remoteImage, ForumV2AttachmentType::albumImage,
                 ForumV2AttachmentType::adhocImage, ForumV2AttachmentType::link, ForumV2AttachmentType::tag,
                 ForumV2AttachmentType::vote}) {
    if (rawValue(t) == text) return t;
  }
  return std::nullopt;
}

// Every type except vote, so a caller who wants polls must add that one.
std::set<ForumV2AttachmentType> defaultAttachmentTypes() {
  return {ForumV2AttachmentType::remoteImage, ForumV2AttachmentType::albumImage,
          ForumV2AttachmentType::adhocImage, ForumV2AttachmentType::link, ForumV2AttachmentType::tag};
}

// The texts must equal those of the three image types above, because the attachment decoder looks
// up the same string in both enums.
std::string_view rawValue(ForumV2MediaType type) {
  switch (type) {
    case ForumV2MediaType::remoteImage:
      return "image";
    case ForumV2MediaType::albumImage:
      return "album_image";
    case ForumV2MediaType::adhocImage:
      return "adhoc_image";
  }
  return "";
}

std::optional<ForumV2MediaType> forumV2MediaTypeFromRawValue(std::string_view text) {
  for (auto t : {ForumV2MediaType::remoteImage, ForumV2MediaType::albumImage, ForumV2MediaType::adhocImage}) {
    if (rawValue(t) == text) return t;
  }
  return std::nullopt;
}

// Ad-hoc image keys.

std::string ForumV2AdhocImageKey::adhocImageStoreKey() const {
  // The prefix marks the key as a forum image: the result is "forumV2Adhoc_" followed by the
  // uuid's text.
  return std::string(kAdhocKeyPrefix) + uuid.string();
}

KWJSONReadError fv2Decode(const json& v, ForumV2AdhocImageKey& out, const DecodeContext& cx) {
  return ObjectReader(v, cx).required("uuid", out.uuid).finish();
}
void fv2Encode(const ForumV2AdhocImageKey& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("uuid", v.uuid);
}

// Media.

ForumV2Media ForumV2Media::remoteImage(std::string url) {
  ForumV2Media m;
  m.v_ = Remote{std::move(url)};
  return m;
}
ForumV2Media ForumV2Media::albumImage(std::string assetIdentifier) {
  ForumV2Media m;
  m.v_ = Album{std::move(assetIdentifier)};
  return m;
}
ForumV2Media ForumV2Media::adhocImage(ForumV2AdhocImageKey key) {
  ForumV2Media m;
  m.v_ = key;
  return m;
}

ForumV2MediaType ForumV2Media::type() const {
  if (std::holds_alternative<Remote>(v_)) return ForumV2MediaType::remoteImage;
  if (std::holds_alternative<Album>(v_)) return ForumV2MediaType::albumImage;
  return ForumV2MediaType::adhocImage;
}

bool ForumV2Media::operator==(const ForumV2Media& other) const {
  // Once the indexes match, both sides hold the same form, which is what makes dereferencing the
  // other side's accessor below valid.
  if (v_.index() != other.v_.index()) return false;
  if (auto a = url()) return *a == *other.url();
  if (auto a = assetIdentifier()) return *a == *other.assetIdentifier();
  return *adhocKey() == *other.adhocKey();
}

namespace {

// The key of one media form, read from an attachment or media object.
void readMediaKey(ObjectReader& reader, ForumV2MediaType type, ForumV2Media& out) {
  // A missing or bad key is remembered by the reader, not returned, and out is assigned even then.
  // The caller has to check finish() before using the media.
  switch (type) {
    case ForumV2MediaType::remoteImage: {
      std::string url;
      reader.requiredURL("image_url", url);
      out = ForumV2Media::remoteImage(std::move(url));
      break;
    }
    case ForumV2MediaType::albumImage: {
      std::string identifier;
      reader.required("album_image_identifier", identifier);
      out = ForumV2Media::albumImage(std::move(identifier));
      break;
    }
    case ForumV2MediaType::adhocImage: {
      ForumV2AdhocImageKey key;
      reader.required("adhoc_image_key", key);
      out = ForumV2Media::adhocImage(key);
      break;
    }
  }
}

// Writes "type" along with the one key that belongs to it, so callers must not add a type
// themselves.
void writeMediaKey(ObjectWriter& writer, const ForumV2Media& media) {
  writer.put("type", std::string(rawValue(media.type())));
  if (auto url = media.url()) {
    writer.put("image_url", *url);
  } else if (auto identifier = media.assetIdentifier()) {
    writer.put("album_image_identifier", *identifier);
  } else {
    writer.put("adhoc_image_key", *media.adhocKey());
  }
}

}  // namespace

KWJSONReadError fv2Decode(const json& v, ForumV2Media& out, const DecodeContext& cx) {
  ObjectReader reader(v, cx);
  std::string type;
  reader.required("type", type);
  // Stops before the lookup, so a missing type is reported as such and not as an unknown one.
  if (auto e = reader.finish()) return e;
  auto mediaType = forumV2MediaTypeFromRawValue(type);
  // Knows the three image forms only: "link" is a valid attachment type but fails here.
  if (!mediaType) return ForumV2Error::decodingFailed("attachment media type is unknown").toError();
  ObjectReader keys(v, cx);
  readMediaKey(keys, *mediaType, out);
  return keys.finish();
}

void fv2Encode(const ForumV2Media& v, json& out, const EncodeOptions& ex) {
  ObjectWriter writer(out, ex);
  writeMediaKey(writer, v);
}

// Polls.

KWJSONReadError fv2Decode(const json& v, ForumV2VoteOption& out, const DecodeContext& cx) {
  ObjectReader reader(v, cx);
  std::optional<std::string> image;
  reader.optionalNotNull("content", out.content).required("option_id", out.optionID);
  reader.optionalURLNotNull("image", image);
  // An option's picture is a bare address without a type, so it becomes a remote image. Assigning
  // nullopt otherwise clears a picture left in a reused object.
  out.media = image ? std::optional(ForumV2Media::remoteImage(*image)) : std::nullopt;
  return reader.finish();
}

// Not a full round trip: an option with an album or ad-hoc picture is written without "image" and
// so decodes back with no media.
void fv2Encode(const ForumV2VoteOption& v, json& out, const EncodeOptions& ex) {
  ObjectWriter writer(out, ex);
  writer.putIf("content", v.content).put("option_id", v.optionID);
  // Only a picture on the server has an address to send.
  if (v.media && v.media->url()) writer.put("image", *v.media->url());
}

namespace {
// Shared because a vote attachment carries these keys directly beside its "type", not in a nested
// object. Adding a key here and in writeVoteKeys covers both the attachment and the plain poll.
void readVoteKeys(ObjectReader& reader, ForumV2VoteData& out) {
  reader.required("options", out.options)
      .required("multiple_choice", out.multipleChoice)
      .required("valid_period", out.validPeriod);
}
void writeVoteKeys(ObjectWriter& writer, const ForumV2VoteData& v) {
  writer.put("options", v.options)
      .put("multiple_choice", v.multipleChoice)
      .put("valid_period", v.validPeriod);
}
}  // namespace

KWJSONReadError fv2Decode(const json& v, ForumV2VoteData& out, const DecodeContext& cx) {
  ObjectReader reader(v, cx);
  readVoteKeys(reader, out);
  return reader.finish();
}
void fv2Encode(const ForumV2VoteData& v, json& out, const EncodeOptions& ex) {
  ObjectWriter writer(out, ex);
  writeVoteKeys(writer, v);
}

// Attachments.

ForumV2Attachment ForumV2Attachment::media(ForumV2Media media) {
  ForumV2Attachment a;
  a.v_ = std::move(media);
  return a;
}
ForumV2Attachment ForumV2Attachment::link(std::string url) {
  ForumV2Attachment a;
  a.v_ = Link{std::move(url)};
  return a;
}
ForumV2Attachment ForumV2Attachment::tag(ForumV2AttachmentTag tag) {
  ForumV2Attachment a;
  a.v_ = std::move(tag);
  return a;
}
ForumV2Attachment ForumV2Attachment::vote(ForumV2VoteData voteData) {
  ForumV2Attachment a;
  a.v_ = std::move(voteData);
  return a;
}

ForumV2AttachmentType ForumV2Attachment::type() const {
  if (auto m = mediaValue()) {
    switch (m->type()) {
      case ForumV2MediaType::remoteImage:
        return ForumV2AttachmentType::remoteImage;
      case ForumV2MediaType::albumImage:
        return ForumV2AttachmentType::albumImage;
      case ForumV2MediaType::adhocImage:
        return ForumV2AttachmentType::adhocImage;
    }
  }
  if (linkURL()) return ForumV2AttachmentType::link;
  if (tagValue()) return ForumV2AttachmentType::tag;
  // Reached when media, link and tag have all been ruled out; a new alternative would need its own
  // check before this line.
  return ForumV2AttachmentType::vote;
}

bool ForumV2Attachment::operator==(const ForumV2Attachment& other) const {
  // Two votes never compare equal, even with the same contents, and neither does a vote with
  // itself. Code that looks for changes will therefore treat a vote as changed.
  if (v_.index() != other.v_.index() || voteData()) return false;
  if (auto m = mediaValue()) return *m == *other.mediaValue();
  if (auto l = linkURL()) return *l == *other.linkURL();
  // Tags are matched by uid alone, so a different display name does not make them different.
  return tagValue()->uid == other.tagValue()->uid;
}

KWJSONReadError fv2Decode(const json& v, ForumV2Attachment& out, const DecodeContext& cx) {
  ObjectReader reader(v, cx);
  std::string typeText;
  reader.required("type", typeText);
  if (auto e = reader.finish()) return e;
  auto type = forumV2AttachmentTypeFromRawValue(typeText);
  if (!type) return ForumV2Error::decodingFailed("attachment type is unknown").toError();
  // A second reader over the same object, since the first has already been finished after reading
  // "type".
  ObjectReader keys(v, cx);
  switch (*type) {
    case ForumV2AttachmentType::remoteImage:
    case ForumV2AttachmentType::albumImage:
    case ForumV2AttachmentType::adhocImage: {
      ForumV2Media media;
      // Dereferenced without a check: these three cases are reached only with texts that the media
      // lookup knows as well.
      readMediaKey(keys, *forumV2MediaTypeFromRawValue(typeText), media);
      out = ForumV2Attachment::media(std::move(media));
      break;
    }
    case ForumV2AttachmentType::link: {
      std::string url;
      keys.requiredURL("link_url", url);
      out = ForumV2Attachment::link(std::move(url));
      break;
    }
    case ForumV2AttachmentType::tag: {
      ForumV2AttachmentTag tag;
      keys.required("uid", tag.uid).required("display_name", tag.displayName);
      out = ForumV2Attachment::tag(std::move(tag));
      break;
    }
    case ForumV2AttachmentType::vote: {
      ForumV2VoteData vote;
      readVoteKeys(keys, vote);
      out = ForumV2Attachment::vote(std::move(vote));
      break;
    }
  }
  // Key errors surface only here, after out was assigned, so on failure its contents must not be
  // used.
  return keys.finish();
}

void fv2Encode(const ForumV2Attachment& v, json& out, const EncodeOptions& ex) {
  ObjectWriter writer(out, ex);
  if (auto m = v.mediaValue()) {
    writeMediaKey(writer, *m);
  } else if (auto l = v.linkURL()) {
    writer.put("type", std::string("link")).put("link_url", *l);
  } else if (auto t = v.tagValue()) {
    writer.put("type", std::string("tag")).put("uid", t->uid).put("display_name", t->displayName);
  } else {
    writer.put("type", std::string("vote"));
    writeVoteKeys(writer, *v.voteData());
  }
}

// Lists.

const std::vector<ForumV2Attachment>& ForumV2AttachmentList::items() const {
  return items_ ? *items_ : emptyAttachments();
}

// Copy on write: with two lists sharing storage the use count is 2, so the one being changed gets
// its own copy and the other keeps the old items. Ask again after copying a list, as a reference
// obtained earlier still points into the storage the copies now share.
std::vector<ForumV2Attachment>& ForumV2AttachmentList::mutableItems() {
  if (!items_) {
    items_ = std::make_shared<std::vector<ForumV2Attachment>>();
  } else if (items_.use_count() > 1) {
    items_ = std::make_shared<std::vector<ForumV2Attachment>>(*items_);
  }
  return *items_;
}

bool ForumV2AttachmentList::operator==(const ForumV2AttachmentList& other) const {
  // More than a shortcut: lists sharing storage are equal even when they contain a vote, while
  // separately built lists with the same vote are not.
  if (items_ == other.items_) return true;
  // Going through items() makes a list without storage equal to one whose storage is empty.
  const auto& a = items();
  const auto& b = other.items();
  if (a.empty() && b.empty()) return true;
  return a == b;
}

KWJSONReadError fv2Decode(const json& v, ForumV2AttachmentList& out, const DecodeContext& cx) {
  // Decodes into a local vector first, so one bad attachment fails the list and leaves out as it
  // was.
  std::vector<ForumV2Attachment> items;
  if (auto e = fv2Decode(v, items, cx)) return e;
  out = ForumV2AttachmentList(std::move(items));
  return std::nullopt;
}
void fv2Encode(const ForumV2AttachmentList& v, json& out, const EncodeOptions& ex) {
  fv2Encode(v.items(), out, ex);
}

// Poll results.

KWJSONReadError fv2Decode(const json& v, ForumV2ThreadVoteOptionStats& out, const DecodeContext& cx) {
  return ObjectReader(v, cx)
      .required("option_id", out.optionID)
      .required("voted_count", out.votedCount)
      .finish();
}
void fv2Encode(const ForumV2ThreadVoteOptionStats& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("option_id", v.optionID).put("voted_count", v.votedCount);
}

// No key is optional: a result without "user_option_ids" fails just as one without the counts
// does.
KWJSONReadError fv2Decode(const json& v, ForumV2ThreadVoteResult& out, const DecodeContext& cx) {
  return ObjectReader(v, cx)
      .required("voted_uids_count", out.votedUIDsCount)
      .required("option_stats", out.optionStats)
      .required("user_option_ids", out.userOptionIDs)
      .finish();
}
void fv2Encode(const ForumV2ThreadVoteResult& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex)
      .put("voted_uids_count", v.votedUIDsCount)
      .put("option_stats", v.optionStats)
      .put("user_option_ids", v.userOptionIDs);
}

// The older forum's attachments.

std::vector<KWForumThreadAttachment> kwForumThreadAttachmentsFromForumV2Attachments(
    const ForumV2AttachmentList& attachments) {
  // Tags and votes are skipped, so positions may shift: an image, a tag and a link give two
  // entries, with the link at index 1 instead of 2.
  std::vector<KWForumThreadAttachment> out;
  for (const auto& a : attachments) {
    if (auto m = a.mediaValue()) {
      if (auto url = m->url()) {
        out.push_back(KWForumThreadAttachment::imageWithURL(*url));
      } else if (auto identifier = m->assetIdentifier()) {
        out.push_back(KWForumThreadAttachment::localImageWithAssetIdentifier(*identifier));
      } else {
        // Passes the prefixed store key, not the bare uuid.
        out.push_back(KWForumThreadAttachment::localImageWithKey(m->adhocKey()->adhocImageStoreKey()));
      }
    } else if (auto l = a.linkURL()) {
      out.push_back(KWForumThreadAttachment::linkWithURL(*l));
    }
  }
  return out;
}

}  // namespace tolvan
