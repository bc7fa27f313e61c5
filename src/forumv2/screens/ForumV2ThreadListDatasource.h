#pragma once
// Fills one table with a Forum V2 thread list: the cached first batch, stickies,
// topic and special users at once, then the server's; the next batch when less
// than 40 points remain below the visible area; pull-to-refresh. Rows are built
// once per thread (forum id + thread id) and kept until a new first batch.
//
// Only the latest load lands: a pull-to-refresh while a later page loads ends
// that page's request and reloads from offset 0, and answers of a superseded
// request (a generation per batch load) are dropped. A failed first batch
// stops paging and shows the empty state; only another reload retries. Topic
// and sticky links open only when they are http(s) addresses.

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "forumv2/ForumV2Thread.h"
#include "forumv2/ForumV2ThreadList.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Disposable.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class ForumV2Manager;
class ForumV2ThreadElement;
class ForumV2ThreadListDatasource;
class ForumV2ThreadListLogic;
class KWClientStream;
class KWForumNavigation;

enum class ForumV2NextBatchState { fetching = 0, moreToFetch = 1, done = 2 };
enum class ForumV2Loading { hide = 0, show = 1 };

class ForumV2ThreadListDelegate {
 public:
  virtual ~ForumV2ThreadListDelegate() = default;
  virtual void didSelectThread(ForumV2ThreadListDatasource&, const ForumV2Thread&) {}
  virtual void setLoading(ForumV2ThreadListDatasource&, ForumV2Loading) {}
  virtual void setScrollToTopVisible(ForumV2ThreadListDatasource&, bool) {}
  virtual void didUpdateThreadCount(ForumV2ThreadListDatasource&, uint32_t) {}
  virtual bool shouldHandleScroll(ForumV2ThreadListDatasource&) { return true; }
  virtual void didScrollToTop(ForumV2ThreadListDatasource&) {}
};

class ForumV2ThreadListDatasource : public RZElementsDatasource, public KWThemeable {
 public:
  static constexpr double kLoadMoreDistance = 40;
  static constexpr double kSectionFooterHeight = 10;

  // Starts loading at once (reload without force).
  static std::shared_ptr<ForumV2ThreadListDatasource> create(
      const std::shared_ptr<platform::ui::TableView>& tableView,
      std::shared_ptr<ForumV2ThreadListLogic> logic, KWScreenContext context,
      std::shared_ptr<KWForumNavigation> navigation);
  ForumV2ThreadListDatasource();
  ~ForumV2ThreadListDatasource() override;

  void setDelegate(std::weak_ptr<ForumV2ThreadListDelegate> d) { delegate_ = std::move(d); }
  void reload(bool force);
  void reset();
  // 0 a normal list, 1 a selection list; every row is rebuilt in the new kind.
  uint32_t mode() const { return mode_; }
  void setMode(uint32_t mode);
  // The checked threads of a selection list, in no particular order.
  std::vector<ForumV2Thread> selectedThreads() const;
  void removeSelectedThreads();
  void scrollTableToTop(bool animated);
  void buildElements() override;
  void configureTheme() override;
  void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;
  void scrollViewDidScrollToTop(platform::ui::ScrollView& scrollView) override;

  const std::shared_ptr<ForumV2ThreadListLogic>& logic() const { return logic_; }
  ForumV2NextBatchState nextBatchState() const { return nextBatchState_; }
  bool fetchedFirstBatch() const { return fetchedFirstBatch_; }
  const std::optional<ForumV2Topic>& topic() const { return topic_; }
  const std::optional<ForumV2StickyList>& stickies() const { return stickies_; }
  const std::optional<ForumV2SpecialUser>& specialUser() const { return specialUser_; }
  size_t cachedElementCount() const { return cachedElems_.size(); }

 private:
  std::shared_ptr<ForumV2Manager> manager() const;
  void setLoading(ForumV2Loading loading);
  void endPullAnimation();
  void loadCached();
  // A batch at an offset; offset 0 supersedes any running batch.
  void fetchBatch(uint64_t offset);
  void sideRequestEnded();
  void finishReload(bool failed);
  std::shared_ptr<RZElement> elementForThread(const ForumV2Thread& thread);
  // The batch less the threads removed since its request went out.
  ForumV2ThreadList withoutRemoved(const ForumV2ThreadList& batch) const;
  void openLink(const std::string& url, bool logTopic);
  uint32_t portalGameID() const;

  std::shared_ptr<ForumV2ThreadListLogic> logic_;
  KWScreenContext context_;
  std::shared_ptr<KWForumNavigation> navigation_;
  std::weak_ptr<ForumV2ThreadListDelegate> delegate_;
  bool fetchedFirstBatch_ = false;
  std::unordered_map<ForumV2Thread, std::shared_ptr<RZElement>, ForumV2ThreadHash> cachedElems_;
  // Ticked before the first batch of a reload replaced the rows.
  std::vector<ForumV2Thread> carriedTicks_;
  uint32_t mode_ = 0;
  std::optional<ForumV2Topic> topic_;
  std::optional<ForumV2StickyList> stickies_;
  std::optional<ForumV2SpecialUser> specialUser_;
  ForumV2NextBatchState nextBatchState_ = ForumV2NextBatchState::moreToFetch;
  // The running batch request and its generation; a reload's side requests.
  platform::Subscription batch_;
  uint64_t batchGeneration_ = 0;
  // Threads removed (deleted on the forum) since the running batch request
  // went out: its answer was made before they left and must not bring them back.
  std::vector<uint64_t> removedSinceBatch_;
  std::vector<std::unique_ptr<platform::Subscription>> side_;
  uint64_t reloadGeneration_ = 0;
  int pendingSide_ = 0;
  bool reloadBatchPending_ = false;
  std::vector<std::unique_ptr<platform::Subscription>> cached_;
};

}  // namespace tolvan
