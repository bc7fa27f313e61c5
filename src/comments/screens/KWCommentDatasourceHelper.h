#pragma once
// The row actions both comment lists share: like (a guest gets the login; a
// like the service refuses is undone on the row, flag and count, and the
// error shows), delete after a confirmation, ban for a day, 30 days or for
// good, the author's profile, expanding a long text, and the loading
// indicators forwarded to the list's owner. Every comment row's delegate.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "comments/KWComment.h"
#include "comments/screens/KWCommentElement.h"
#include "platform/foundation/Error.h"
#include "rx/Lifetime.h"

namespace tolvan {

class KWCommentDatasourceDelegate;
class KWCommentManager;

class KWCommentDatasourceHelper : public KWCommentElementDelegate,
                                  public std::enable_shared_from_this<KWCommentDatasourceHelper> {
 public:
  static constexpr double kBanDaySeconds = 86400;
  static constexpr double kBanMonthSeconds = 2592000;
  static constexpr double kBanForeverSeconds = 1892160000;

  std::string objectID;
  std::function<void()> onRefresh;
  std::function<void(KWCommentElement&)> onCommentDelete;
  bool isAdmin = false;
  std::weak_ptr<KWCommentDatasourceDelegate> delegate;
  // The parent sent with reply likes and deletes; null in the comment list.
  KWCommentPtr rootComment;
  KWCommentRowEnvironment environment;

  void refresh();
  void showLoadingHud();
  void hideHud();
  void showErrorHude(const std::string& text);
  void popViewController();
  // The error alert of a failed comment request, on the front-most screen.
  void handleError(const platform::Error& error);

  void commentElementDidTapExpand(KWCommentElement& element) override;
  void commentElementDidTapDelete(KWCommentElement& element) override;
  void commentElementDidTapLike(KWCommentElement& element) override;
  void commentElementDidTapAvatar(KWCommentElement& element) override;
  void commentElementDidTapBan(KWCommentElement& element) override;
  void commentElementDidTapUsername(KWCommentElement& element, uint64_t userID) override;
  void didTapBanForUserID(uint64_t userID);

 private:
  std::shared_ptr<KWCommentManager> manager() const;
  bool userSession() const;
  void deleteConfirmed(const std::shared_ptr<KWCommentElement>& element);
  void ban(uint64_t userID, double seconds);
  void openProfile(uint64_t userID);

  rx::Lifetime lifetime_;
};

}  // namespace tolvan
