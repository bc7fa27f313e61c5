#pragma once
// What the comment list and the reply list share: the table set-up, the
// shared row actions (`KWCommentDatasourceHelper`), the admin flag, the kept
// row elements, pull to refresh and the paging behind the more row.
//
// Paging: one next page at a time (a more tap or a scroll to the end while a
// page, the first one included, loads does nothing), and a reset (the first
// page asked for again, a pull to refresh) ends the next page under way, so
// that its late answer cannot merge into the list that replaced it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comments/screens/KWCommentDatasourceHelper.h"
#include "comments/screens/KWCommentMoreElement.h"
#include "platform/foundation/WeakSelf.h"
#include "rx/Lifetime.h"
#include "rx/Signal.h"
#include "ui/elements/RZElementsDatasource.h"

namespace platform::ui {
class Image;
}

namespace tolvan {

class KWCommentDatasourceDelegate;
class KWCommentManager;

class KWCommentPagedDatasource : public RZElementsDatasource, public KWCommentMoreElementDelegate {
 public:
  // Marks the list filled again when it has rows, then rebuilds it.
  void refreshList();
  virtual void pullToRefresh() = 0;

  const std::string& objectID() const { return objectID_; }
  const std::shared_ptr<KWCommentDatasourceHelper>& datasourceHelper() const { return helper_; }
  const std::optional<bool>& isAdmin() const { return isAdmin_; }
  void setIsAdmin(std::optional<bool> admin);
  bool stopFetching() const { return stopFetching_; }
  uint32_t moreState() const { return moreState_; }
  int32_t state() const { return state_; }

  void commentMoreElementDidTapMore(KWCommentMoreElement& element) final;
  void scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) override;
  void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;

 protected:
  // The table, the row actions (refreshing this list) and pull to refresh.
  void setUpList(const std::shared_ptr<platform::ui::TableView>& tableView,
                 const std::shared_ptr<KWCommentDatasourceDelegate>& delegate, const std::string& objectID,
                 KWCommentRowEnvironment environment, bool showPullToRefresh);
  std::shared_ptr<KWCommentManager> manager() const;
  // Asks whether the user administers the thread (a guest never does); the
  // answer makes the rows again.
  void setUpAdminFlag();
  virtual void adminFlagDidChange() { commentElementDict_.clear(); }
  // Whether the list has rows to show (a filled list is never "empty").
  virtual bool hasRows() const = 0;
  // Whether a next page can be asked for at all.
  virtual bool canPage() const { return true; }
  // Asks for the page at `insertIndex` through followNextPage.
  virtual void requestNextPage(KWCommentManager& comments, uint64_t insertIndex) = 0;

  // A row element with the list's shared settings (admin, actions,
  // environment, avatar placeholder).
  std::shared_ptr<KWCommentElement> makeRow(std::shared_ptr<KWCommentElement> row) const;
  // The kept row element of a comment id, made by `make` on first use.
  std::shared_ptr<KWCommentElement>& keptRow(uint64_t commentID,
                                             const std::function<std::shared_ptr<KWCommentElement>()>& make);
  std::shared_ptr<KWCommentMoreElement> moreRow(uint64_t insertIndex);

  // The first page: a reset. It ends the next page under way and holds
  // further next pages until it is answered; `apply` takes its answer.
  template <class Item>
  void loadFirstPage(rx::Signal<std::vector<Item>> request,
                     std::function<void(KWCommentPagedDatasource&, const std::vector<Item>&)> apply) {
    resetPaging();
    firstPageLoading_ = true;
    auto weak = platform::weakSelf(this);
    request.subscribe(
        lifetime_,
        [weak, apply](const std::vector<Item>& page) {
          auto self = weak.lock();
          if (!self) return;
          self->state_ = page.empty() ? 1 : 0;
          if (apply) apply(*self, page);
          self->stopFetching_ = page.size() < pageSize();
          self->refreshList();
          self->endLoading();
        },
        [weak](const platform::Error&) {
          if (auto self = weak.lock()) self->endLoading();
        });
  }
  // The next page, ended by a reset; `merge` takes its answer.
  template <class Item>
  void followNextPage(rx::Signal<std::vector<Item>> request,
                      std::function<void(KWCommentPagedDatasource&, const std::vector<Item>&)> merge) {
    auto weak = platform::weakSelf(this);
    request.subscribe(
        *pageLifetime_,
        [weak, merge](const std::vector<Item>& page) {
          auto self = weak.lock();
          if (!self) return;
          self->moreState_ = 0;
          if (merge) merge(*self, page);
          self->stopFetching_ = page.size() < pageSize();
          self->refreshList();
        },
        [weak](const platform::Error&) {
          auto self = weak.lock();
          if (!self) return;
          self->moreState_ = 0;
          self->refreshList();
        });
  }
  // Ends the next page under way, if any, and frees the more row.
  void resetPaging();
  // The first page's end: the pull-to-refresh spinner and the loading
  // indicator stop.
  void endLoading();
  void endPullToRefresh();
  static size_t pageSize();

  std::weak_ptr<KWCommentDatasourceDelegate> delegate_;
  std::string objectID_;
  KWCommentRowEnvironment environment_;
  std::map<uint64_t, std::shared_ptr<KWCommentElement>> commentElementDict_;
  std::shared_ptr<platform::ui::Image> avatarPlaceholder_;
  bool stopFetching_ = false;
  uint32_t moreState_ = 0;
  bool firstPageLoading_ = false;
  int32_t state_ = 0;
  std::shared_ptr<KWCommentDatasourceHelper> helper_;
  std::optional<bool> isAdmin_;
  bool pullToRefresh_ = false;
  rx::Lifetime lifetime_;

 private:
  std::unique_ptr<rx::Lifetime> pageLifetime_ = std::make_unique<rx::Lifetime>();
};

}  // namespace tolvan
