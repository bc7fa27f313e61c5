#pragma once
// One page of a thread list: its threads in the service's order, the offset
// of the next page (0: none follows) and, for one author's list, how many
// threads that author wrote. A thread that cannot be mapped drops out of its
// page and the rest stays, so one bad element never empties a page (which
// would replace the cached first page).
//
// Also the identifier of a list on screen (`KWForumThreadListID`).

#include <cstdint>
#include <optional>
#include <vector>

#include "forum/KWForumRequestParams.h"
#include "forum/KWForumThread.h"
#include "platform/foundation/Color.h"
#include "webapi/KWJSONModel.h"

namespace tolvan {

struct KWForumThreadList {
  static constexpr const char* kArchiveClassName = "KWForumThreadList";

  uint64_t forumID = 0;  // from the request
  uint64_t start = 0;    // from the request
  std::optional<std::vector<KWForumThread>> threads;
  uint64_t nextStart = 0;    // "next_offset"
  uint32_t threadCount = 0;  // "author_thread_count"
  // Threads of the reply that could not be mapped and were left out.
  uint32_t droppedThreadCount = 0;

  // Completes a page just read: forum and offset from the request, the
  // request's forum into every thread, and its draft flag where it has one.
  void updateWithParams(const KWForumThreadParamsView& params);
  void updateWithParams(const KWForumThreadListParams& params) {
    updateWithParams(KWForumThreadParamsView::of(params));
  }
  void updateWithParams(const KWForumThreadListByTagParams& params) {
    updateWithParams(KWForumThreadParamsView::of(params));
  }

  // Thread equality is identity; a page compares its threads field by field
  // (the count of dropped threads is a note of the read, not of the page).
  bool operator==(const KWForumThreadList& other) const;

  void encodeWithCoder(platform::KeyedArchiver& coder) const;
  static KWForumThreadList decodeWithCoder(platform::KeyedUnarchiver& coder);
  KW_JSON_MODEL(KWForumThreadList)
};

// A thread list on screen: fixed forum, game and order; the rows' colour.
class KWForumThreadListID {
 public:
  KWForumThreadListID(uint64_t forumID, uint32_t gameID, uint32_t orderBy)
      : forumID_(forumID), gameID_(gameID), orderBy_(orderBy) {}
  uint64_t forumID() const { return forumID_; }
  uint32_t gameID() const { return gameID_; }
  uint32_t orderBy() const { return orderBy_; }
  const std::optional<platform::Color>& listItemBgColor() const { return listItemBgColor_; }
  void setListItemBgColor(std::optional<platform::Color> color) { listItemBgColor_ = std::move(color); }

 private:
  uint64_t forumID_;
  uint32_t gameID_;
  uint32_t orderBy_;
  std::optional<platform::Color> listItemBgColor_;
};

// Every field of two threads the same (the identity rule of KWForumThread aside).
bool kwForumThreadsIdentical(const KWForumThread& a, const KWForumThread& b);

}  // namespace tolvan
