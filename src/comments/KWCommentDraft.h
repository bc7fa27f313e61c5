#pragma once
// The draft of a comment being written, and the id it is stored under:
// (object id, root comment id, answered reply id), 0 where there is none.
// The draft's text keeps its marks (the fixed reply tag "KWTextStatic", each
// mention's "KWTextBinding" with its user); its picture is kept when it can
// be named again (a library asset, or a picture with its download address).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "media/model/KWImageOrAsset.h"
#include "platform/ui/AttributedString.h"

namespace tolvan {

class KWCommentDraftID {
 public:
  KWCommentDraftID(std::string commentObjectID, uint64_t rootCommentID, uint64_t commentID)
      : commentObjectID_(std::move(commentObjectID)), rootCommentID_(rootCommentID), commentID_(commentID) {}

  const std::string& commentObjectID() const { return commentObjectID_; }
  uint64_t rootCommentID() const { return rootCommentID_; }
  uint64_t commentID() const { return commentID_; }
  // "commentObjectID: %@, rootCommentID: %@, commentID: %@": the storage key.
  std::string identifierString() const;

  bool operator==(const KWCommentDraftID&) const = default;

 private:
  std::string commentObjectID_;
  uint64_t rootCommentID_;
  uint64_t commentID_;
};

class KWCommentDraft {
 public:
  explicit KWCommentDraft(KWCommentDraftID draftID) : draftID_(std::move(draftID)) {}

  const KWCommentDraftID& draftID() const { return draftID_; }
  platform::ui::AttributedString draft;
  std::optional<KWImageOrAsset> selectedImage;

  // The stored form: the text, its marked runs, the picture's name.
  std::string archive() const;
  // Nullopt for bytes that do not read as a draft.
  static std::optional<KWCommentDraft> unarchive(std::string_view bytes);

 private:
  KWCommentDraftID draftID_;
};

}  // namespace tolvan
