#pragma once
// What a thread, post, reply or draft carries beside its text: pictures (on
// the server, in the photo library, or saved on the device under an ad-hoc
// key), links, tagged users and polls; the poll result of a thread. One flat
// JSON object per attachment, told apart by "type". URLs are kept as their
// text (ForumV2Coding.h).

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "forum/KWForumThreadAttachment.h"
#include "forumv2/ForumV2Coding.h"

namespace tolvan {

enum class ForumV2AttachmentType { remoteImage, albumImage, adhocImage, link, tag, vote };
// "image", "album_image", "adhoc_image", "link", "tag", "vote".
std::string_view rawValue(ForumV2AttachmentType type);
std::optional<ForumV2AttachmentType> forumV2AttachmentTypeFromRawValue(std::string_view text);
// Every type but vote: what an editor accepts unless told otherwise.
std::set<ForumV2AttachmentType> defaultAttachmentTypes();

enum class ForumV2MediaType { remoteImage, albumImage, adhocImage };
std::string_view rawValue(ForumV2MediaType type);
std::optional<ForumV2MediaType> forumV2MediaTypeFromRawValue(std::string_view text);

// The key of a picture saved on the device.
struct ForumV2AdhocImageKey {
  platform::UUID uuid;
  // "forumV2Adhoc_" and the upper-case UUID: the image store's key.
  std::string adhocImageStoreKey() const;
  bool operator==(const ForumV2AdhocImageKey& other) const {
    return adhocImageStoreKey() == other.adhocImageStoreKey();
  }
};
KWJSONReadError fv2Decode(const nlohmann::json& v, ForumV2AdhocImageKey& out, const DecodeContext& cx);
void fv2Encode(const ForumV2AdhocImageKey& v, nlohmann::json& out, const EncodeOptions& ex);

// A picture in one of its three forms.
class ForumV2Media {
 public:
  ForumV2Media() = default;  // an album image without identifier, until decoded
  static ForumV2Media remoteImage(std::string url);
  static ForumV2Media albumImage(std::string assetIdentifier);
  static ForumV2Media adhocImage(ForumV2AdhocImageKey key);

  ForumV2MediaType type() const;
  const std::string* url() const { return std::get_if<Remote>(&v_) ? &std::get<Remote>(v_).url : nullptr; }
  const std::string* assetIdentifier() const {
    return std::get_if<Album>(&v_) ? &std::get<Album>(v_).identifier : nullptr;
  }
  const ForumV2AdhocImageKey* adhocKey() const { return std::get_if<ForumV2AdhocImageKey>(&v_); }

  // Same form and same URL, identifier or key text.
  bool operator==(const ForumV2Media& other) const;

 private:
  struct Album {
    std::string identifier;
  };
  struct Remote {
    std::string url;
  };
  std::variant<Album, Remote, ForumV2AdhocImageKey> v_;
};
// {"type", and "image_url", "album_image_identifier" or "adhoc_image_key"}.
KWJSONReadError fv2Decode(const nlohmann::json& v, ForumV2Media& out, const DecodeContext& cx);
void fv2Encode(const ForumV2Media& v, nlohmann::json& out, const EncodeOptions& ex);

struct ForumV2VoteOption {
  std::optional<std::string> content;
  uint32_t optionID = 0;
  std::optional<ForumV2Media> media;  // only a remote image travels
};
KWJSONReadError fv2Decode(const nlohmann::json& v, ForumV2VoteOption& out, const DecodeContext& cx);
void fv2Encode(const ForumV2VoteOption& v, nlohmann::json& out, const EncodeOptions& ex);

struct ForumV2VoteData {
  std::vector<ForumV2VoteOption> options;
  bool multipleChoice = false;
  int64_t validPeriod = 0;  // seconds from the thread's creation
};
KWJSONReadError fv2Decode(const nlohmann::json& v, ForumV2VoteData& out, const DecodeContext& cx);
void fv2Encode(const ForumV2VoteData& v, nlohmann::json& out, const EncodeOptions& ex);

struct ForumV2AttachmentTag {
  uint64_t uid = 0;
  std::string displayName;
};

class ForumV2Attachment {
 public:
  ForumV2Attachment() = default;  // a tag of user 0, until decoded
  static ForumV2Attachment media(ForumV2Media media);
  static ForumV2Attachment link(std::string url);
  static ForumV2Attachment tag(ForumV2AttachmentTag tag);
  static ForumV2Attachment vote(ForumV2VoteData voteData);

  ForumV2AttachmentType type() const;
  const ForumV2Media* mediaValue() const { return std::get_if<ForumV2Media>(&v_); }
  const std::string* linkURL() const { return std::get_if<Link>(&v_) ? &std::get<Link>(v_).url : nullptr; }
  const ForumV2AttachmentTag* tagValue() const { return std::get_if<ForumV2AttachmentTag>(&v_); }
  const ForumV2VoteData* voteData() const { return std::get_if<ForumV2VoteData>(&v_); }

  // Media by media, links by URL, tags by uid; a poll equals nothing.
  bool operator==(const ForumV2Attachment& other) const;

 private:
  struct Link {
    std::string url;
  };
  std::variant<ForumV2AttachmentTag, ForumV2Media, Link, ForumV2VoteData> v_;
};
// An unknown "type" fails with ForumV2Error.decodingFailed "attachment type is unknown".
KWJSONReadError fv2Decode(const nlohmann::json& v, ForumV2Attachment& out, const DecodeContext& cx);
void fv2Encode(const ForumV2Attachment& v, nlohmann::json& out, const EncodeOptions& ex);

inline ForumV2AttachmentType ForumV2AttachmentTypeOfAttachment(const ForumV2Attachment& a) {
  return a.type();
}
inline bool ForumV2AttachmentIsVote(const ForumV2Attachment& a) {
  return a.type() == ForumV2AttachmentType::vote;
}

// A list of attachments as a value: copies share one storage until one of
// them changes, and two lists that still share it are equal without their
// elements being compared (so an unchanged copy of a list with a poll equals
// it, while a list built anew with the same poll does not).
class ForumV2AttachmentList {
 public:
  ForumV2AttachmentList() = default;
  ForumV2AttachmentList(std::vector<ForumV2Attachment> items)
      : items_(std::make_shared<std::vector<ForumV2Attachment>>(std::move(items))) {}
  ForumV2AttachmentList(std::initializer_list<ForumV2Attachment> items)
      : ForumV2AttachmentList(std::vector<ForumV2Attachment>(items)) {}

  const std::vector<ForumV2Attachment>& items() const;
  size_t size() const { return items().size(); }
  bool empty() const { return items().empty(); }
  const ForumV2Attachment& operator[](size_t i) const { return items()[i]; }
  auto begin() const { return items().begin(); }
  auto end() const { return items().end(); }
  // Changing the list gives it a storage of its own.
  std::vector<ForumV2Attachment>& mutableItems();

  bool operator==(const ForumV2AttachmentList& other) const;

 private:
  std::shared_ptr<std::vector<ForumV2Attachment>> items_;
};
KWJSONReadError fv2Decode(const nlohmann::json& v, ForumV2AttachmentList& out, const DecodeContext& cx);
void fv2Encode(const ForumV2AttachmentList& v, nlohmann::json& out, const EncodeOptions& ex);

struct ForumV2ThreadVoteOptionStats {
  uint32_t optionID = 0;
  uint64_t votedCount = 0;
};
KWJSONReadError fv2Decode(const nlohmann::json& v, ForumV2ThreadVoteOptionStats& out,
                          const DecodeContext& cx);
void fv2Encode(const ForumV2ThreadVoteOptionStats& v, nlohmann::json& out, const EncodeOptions& ex);

struct ForumV2ThreadVoteResult {
  uint64_t votedUIDsCount = 0;
  std::vector<ForumV2ThreadVoteOptionStats> optionStats;
  std::vector<uint32_t> userOptionIDs;
};
KWJSONReadError fv2Decode(const nlohmann::json& v, ForumV2ThreadVoteResult& out, const DecodeContext& cx);
void fv2Encode(const ForumV2ThreadVoteResult& v, nlohmann::json& out, const EncodeOptions& ex);

// The older forum's attachments: images, device images and links kept, in
// order; tags and polls left out.
std::vector<KWForumThreadAttachment> kwForumThreadAttachmentsFromForumV2Attachments(
    const ForumV2AttachmentList& attachments);

}  // namespace tolvan
