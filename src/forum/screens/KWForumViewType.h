#pragma once
// What one tab of the forum screen shows: a thread list in one sort order,
// the user's own threads, the followed users or the search. Each kind
// answers a title (a phrase of the user's language) and a key; two view
// types with the same key show the same content, so the forum screen keeps
// one tab screen per key. Kinds are told apart with dynamic_cast, so a kind
// derived from one of them counts as that kind.

#include <cstdint>
#include <optional>
#include <string>

namespace tolvan {

class KWLanguage;

class KWForumViewType {
 public:
  virtual ~KWForumViewType() = default;
  // The tab's title in `language` (the one of the screen showing it); none for the base.
  virtual std::optional<std::string> text(KWLanguage& language) const {
    (void)language;
    return std::nullopt;
  }
  // The base's key is its own type name; none for a kind that cannot be shown.
  virtual std::optional<std::string> key() const { return typeName(); }
  virtual std::string typeName() const { return "KWForumViewType"; }
};

class KWForumViewTypeThreadList : public KWForumViewType {
 public:
  explicit KWForumViewTypeThreadList(uint32_t orderBy) : orderBy_(orderBy) {}
  uint32_t orderBy() const { return orderBy_; }
  // By sort order; the empty string for an order the forum does not offer.
  std::optional<std::string> text(KWLanguage& language) const override;
  // The type name and the order's suffix; none for an order the forum does not offer.
  std::optional<std::string> key() const override;
  std::string typeName() const override { return "KWForumViewTypeThreadList"; }
  // The suffix of a sort order (".KWForumSortByCommentTime", ...); none for another value.
  static std::optional<std::string> sortSuffix(uint32_t orderBy);

 private:
  uint32_t orderBy_;
};

class KWForumViewTypeMyThreads : public KWForumViewType {
 public:
  std::optional<std::string> text(KWLanguage& language) const override;
  std::string typeName() const override { return "KWForumViewTypeMyThreads"; }
};

class KWForumViewTypeFollowedUserList : public KWForumViewType {
 public:
  std::optional<std::string> text(KWLanguage& language) const override;
  std::string typeName() const override { return "KWForumViewTypeFollowedUserList"; }
};

class KWForumViewTypeSearch : public KWForumViewType {
 public:
  std::optional<std::string> text(KWLanguage& language) const override;
  std::string typeName() const override { return "KWForumViewTypeSearch"; }
};

}  // namespace tolvan
