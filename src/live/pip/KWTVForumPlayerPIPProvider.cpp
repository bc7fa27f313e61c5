/*
 * Joins a forum video player to the window that shows it: player events are forwarded to the
 * window, and the window's questions are answered from the player, with fallbacks when there is
 * none. The window is looked up through the weak delegate each time. Work that subclasses bind to
 * ended() stops when dismiss() fires it.
 */
#include "live/pip/KWTVForumPlayerPIPProvider.h"

#include "live/pip/KWTVPIPInfoView.h"
#include "live/pip/KWTVPIPView.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Label.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

KWTVForumPlayerPIPProvider::KWTVForumPlayerPIPProvider(std::weak_ptr<KWTVPipViewProviderDelegate> delegate,
                                                       std::shared_ptr<KWTVManager> manager)
    : delegate_(std::move(delegate)),
      manager_(std::move(manager)),
      titleLabel_(std::make_shared<platform::ui::Label>()),
      subtitleLabel_(std::make_shared<platform::ui::Label>()) {
  // The strip shares these two labels, so setBottomText() changes what it shows. A subclass may
  // put another view in bottomView_; the labels are then still updated but not on display.
  bottomView_ = KWTVPIPInfoView::create(titleLabel_, subtitleLabel_);
}

KWTVForumPlayerPIPProvider::~KWTVForumPlayerPIPProvider() {
  // Runs before the members are destroyed, while ended_ and the subscriptions in lifetime_ still
  // exist. Weak pointers to this object no longer lock here, so handlers that lock first do
  // nothing.
  ended_.sendCompleted();
}

void KWTVForumPlayerPIPProvider::setUpPlayer(const std::shared_ptr<KWTVForumVideoPlayerMaker>& maker,
                                             const std::optional<KWForumVideo>& video,
                                             bool showChooseResolution) {
  player_ = maker ? maker->makePlayer(video, showChooseResolution) : nullptr;
  if (!player_) return;
  // The provider owns the player and the subscriptions, so the handlers hold it weakly to avoid a
  // cycle. Taking the weak pointer needs an existing shared owner, which is why this is not done
  // in the constructor.
  std::weak_ptr<KWTVForumPlayerPIPProvider> weak = platform::weakSelf(this);
  lifetime_.add(player_->requireRelayout().subscribeNext([weak](const rx::Unit&) {
    if (auto s = weak.lock(); s && s->window()) s->window()->relayout();
  }));
  lifetime_.add(player_->didTapBack().subscribeNext([weak](const rx::Unit&) {
    if (auto s = weak.lock(); s && s->window()) s->window()->goBack();
  }));
  lifetime_.add(player_->didTapFullScreen().subscribeNext([weak](const rx::Unit&) {
    if (auto s = weak.lock(); s && s->window()) s->window()->toggleOrientation();
  }));
}

void KWTVForumPlayerPIPProvider::startStream() {
  if (player_) player_->startStream();
}

void KWTVForumPlayerPIPProvider::pauseStream() {
  if (player_) player_->pauseStream();
}

bool KWTVForumPlayerPIPProvider::playerIsPlaying() const {
  return player_ && player_->isPlaying();
}

bool KWTVForumPlayerPIPProvider::playerIsError() const {
  // Without a player there is nothing that could play: the window's back closes it.
  return !player_ || player_->isError();
}

double KWTVForumPlayerPIPProvider::requiredPlayerViewHeightForWidth(double width) {
  // Without a player the area keeps a 16:10 shape: a width of 320 gives a height of 200.
  return player_ ? player_->requiredHeightForWidth(width) : width / 1.6;
}

std::shared_ptr<platform::ui::View> KWTVForumPlayerPIPProvider::playerView() const {
  if (!player_) return emptyPlayer_;
  return player_->playerView();
}

std::optional<platform::Color> KWTVForumPlayerPIPProvider::colorBG() const {
  return currentAppTheme()->common()->bgColor();
}

void KWTVForumPlayerPIPProvider::setOverlayDisabled(bool disabled) {
  KWTVPipViewProvider::setOverlayDisabled(disabled);
  if (player_) player_->setOverlayDisabled(disabled);
}

void KWTVForumPlayerPIPProvider::dismiss() {
  // Sends a value but does not complete the subject; completion is left to the destructor.
  ended_.sendNext(rx::Unit());
}

KWTVPIPView* KWTVForumPlayerPIPProvider::window() const {
  auto d = delegate_.lock();
  // The delegate takes a non-const provider, hence the cast from this const method. The result is
  // null once the delegate is gone or when it has no window, so callers test it.
  return d ? d->pipViewForProvider(*const_cast<KWTVForumPlayerPIPProvider*>(this)) : nullptr;
}

void KWTVForumPlayerPIPProvider::setBottomText(const std::string& title, const std::string& subtitle) {
  titleLabel_->setText(title);
  subtitleLabel_->setText(subtitle);
}

}  // namespace tolvan
