#include "comments/screens/KWCommentDatasourceHelper.h"

#include "comments/KWCommentError.h"
#include "comments/KWCommentManager.h"
#include "comments/screens/KWCommentDatasourceDelegate.h"
#include "comments/screens/KWCommentScreenServices.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ViewController.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/KWActionViewController.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/ViewHud.h"

namespace tolvan {

std::shared_ptr<KWCommentManager> KWCommentDatasourceHelper::manager() const {
  auto hub = environment.hub.lock();
  return hub ? hub->manager<KWCommentManager>() : nullptr;
}

bool KWCommentDatasourceHelper::userSession() const {
  auto hub = environment.hub.lock();
  return hub && hub->sessionType() == KWSessionTypeUser;
}

void KWCommentDatasourceHelper::refresh() {
  if (onRefresh) onRefresh();
}

void KWCommentDatasourceHelper::showLoadingHud() {
  if (auto d = delegate.lock()) d->showLoadingHUD();
}

void KWCommentDatasourceHelper::hideHud() {
  if (auto d = delegate.lock()) d->hideHUD();
}

void KWCommentDatasourceHelper::showErrorHude(const std::string& text) {
  if (auto d = delegate.lock()) d->showErrorHud(text);
}

void KWCommentDatasourceHelper::popViewController() {
  if (auto d = delegate.lock()) d->popViewController();
}

void KWCommentDatasourceHelper::handleError(const platform::Error& error) {
  const auto& services = environment.services;
  auto* front = services ? services->frontMostPresentedViewController() : nullptr;
  if (!front) return;
  front->presentViewController(
      KWAlertViewController::alertWithErrorMessage(KWCommentErrorHelper::errorMessageFromError(error)), true);
}

void KWCommentDatasourceHelper::commentElementDidTapExpand(KWCommentElement&) {
  refresh();
}

void KWCommentDatasourceHelper::commentElementDidTapLike(KWCommentElement& element) {
  auto content = element.commentContent;
  if (!content) return;
  if (!userSession()) {
    const auto& services = environment.services;
    if (services) services->presentLoginViewControllerForGuest().subscribe([](const rx::Unit&) {}).detach();
    return;
  }
  refresh();
  auto comments = manager();
  if (!comments) return;
  const bool liked = content->didSelfLike;
  rx::Signal<rx::Unit> request =
      content->type() == 1
          ? comments->requestUpdateCommentReplyLike(std::static_pointer_cast<KWCommentReply>(content),
                                                    rootComment, objectID, liked)
          : comments->requestUpdateCommentLike(std::static_pointer_cast<KWComment>(content), objectID, liked);
  std::weak_ptr<KWCommentDatasourceHelper> weak = platform::weakSelf(this);
  request.subscribe(
      lifetime_, [](const rx::Unit&) {},
      [weak, content, liked](const platform::Error& error) {
        auto self = weak.lock();
        if (!self) return;
        // The row showed the like at once; the service refused it, so the
        // row goes back to what the service holds, unless another tap
        // changed it meanwhile.
        if (content->didSelfLike == liked) {
          content->didSelfLike = !liked;
          if (liked && content->likeCount > 0)
            --content->likeCount;
          else if (!liked)
            ++content->likeCount;
        }
        self->refresh();
        self->handleError(error);
      });
}

void KWCommentDatasourceHelper::commentElementDidTapDelete(KWCommentElement& element) {
  if (!element.commentContent) return;
  const auto& services = environment.services;
  auto* front = services ? services->frontMostPresentedViewController() : nullptr;
  if (!front) return;
  auto alert = KWAlertViewController::alertWithMessage(kwPhraseOf(front, "ky_comment_delete_confirm"));
  alert->addCancelButtonOnTap([] {});
  std::weak_ptr<KWCommentDatasourceHelper> weak = platform::weakSelf(this);
  std::weak_ptr<KWCommentElement> weakElement = platform::weakSelf(&element);
  alert->addOkButtonOnTap([weak, weakElement] {
    auto self = weak.lock();
    auto row = weakElement.lock();
    if (self && row) self->deleteConfirmed(row);
  });
  front->presentViewController(alert, true);
}

void KWCommentDatasourceHelper::deleteConfirmed(const std::shared_ptr<KWCommentElement>& element) {
  auto comments = manager();
  auto content = element->commentContent;
  if (!comments || !content) return;
  showLoadingHud();
  rx::Signal<rx::Unit> request =
      content->type() == 1
          ? comments->requestDeleteCommentForObject(
                objectID, std::static_pointer_cast<KWCommentReply>(content), rootComment, isAdmin)
          : comments->requestDeleteCommentForObject(objectID, std::static_pointer_cast<KWComment>(content),
                                                    isAdmin);
  std::weak_ptr<KWCommentDatasourceHelper> weak = platform::weakSelf(this);
  request.subscribe(
      lifetime_,
      [weak, element](const rx::Unit&) {
        auto self = weak.lock();
        if (!self) return;
        self->hideHud();
        if (self->onCommentDelete) self->onCommentDelete(*element);
        self->refresh();
      },
      [weak](const platform::Error& error) {
        auto self = weak.lock();
        if (!self) return;
        self->hideHud();
        self->handleError(error);
      });
}

void KWCommentDatasourceHelper::commentElementDidTapBan(KWCommentElement& element) {
  if (element.commentContent) didTapBanForUserID(element.commentContent->userID);
}

void KWCommentDatasourceHelper::didTapBanForUserID(uint64_t userID) {
  if (userID == 0) return;
  const auto& services = environment.services;
  auto* front = services ? services->frontMostPresentedViewController() : nullptr;
  if (!front) return;
  auto sheet = KWActionViewController::create();
  std::weak_ptr<KWCommentDatasourceHelper> weak = platform::weakSelf(this);
  // The lengths have phrases of their own: the relative-time phrases of the
  // same lengths read "1 day ago".
  const std::pair<const char*, double> choices[] = {{"ky_ban_length_day", kBanDaySeconds},
                                                    {"ky_ban_length_month", kBanMonthSeconds},
                                                    {"ky_time_forever", kBanForeverSeconds}};
  for (const auto& [phrase, seconds] : choices) {
    const double length = seconds;
    sheet->addButtonWithTitle(kwPhraseOf(front, phrase), [weak, userID, length] {
      if (auto self = weak.lock()) self->ban(userID, length);
    });
  }
  sheet->addCancelWithTitle(kwPhraseOf(front, "ky_bt_cancel"));
  front->presentViewController(sheet, true);
}

void KWCommentDatasourceHelper::ban(uint64_t userID, double seconds) {
  auto comments = manager();
  const auto& services = environment.services;
  auto* front = services ? services->frontMostPresentedViewController() : nullptr;
  if (!comments) return;
  std::weak_ptr<platform::ui::ViewController> weakFront =
      front ? std::weak_ptr<platform::ui::ViewController>(platform::sharedSelf(front))
            : std::weak_ptr<platform::ui::ViewController>();
  if (front) hudShowLoadingInView(*front);
  std::weak_ptr<KWCommentDatasourceHelper> weak = platform::weakSelf(this);
  comments->requestBanUserID(userID, objectID, seconds)
      .subscribe(
          lifetime_,
          [weakFront](const rx::Unit&) {
            if (auto f = weakFront.lock()) hudShowSuccessInView(*f, kwPhraseOf(f.get(), "ky_banned_success"));
          },
          [weak, weakFront](const platform::Error& error) {
            if (auto f = weakFront.lock()) hudHideInView(*f);
            if (auto self = weak.lock()) self->handleError(error);
          });
}

void KWCommentDatasourceHelper::openProfile(uint64_t userID) {
  if (userID == 0) return;
  const auto& services = environment.services;
  if (services) services->openUserProfile(userID);
}

void KWCommentDatasourceHelper::commentElementDidTapAvatar(KWCommentElement& element) {
  if (element.commentContent) openProfile(element.commentContent->userID);
}

void KWCommentDatasourceHelper::commentElementDidTapUsername(KWCommentElement&, uint64_t userID) {
  openProfile(userID);
}

}  // namespace tolvan
