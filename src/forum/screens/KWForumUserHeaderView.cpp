/*
 * Shows a forum user's avatar, name, follower and thread counts, and a follow button, and turns
 * taps on them into navigation or a follow change. The user, the follower state and the thread
 * count arrive through separate updates, each of which asks for a new layout. A follow tap changes
 * the shown state first and then tells the delegate, working from the last follower state
 * received. The navigation and the delegate are held weakly, so the header keeps neither alive.
 */
#include "forum/screens/KWForumUserHeaderView.h"

#include <algorithm>

#include "forum/screens/KWForumNavigation.h"
#include "forum/screens/KWForumUserFollowBtn.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/KWSignalAdditions.h"
#include "util/ui/KWImageViewLoading.h"

namespace tolvan {

using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::Size;

namespace {

std::shared_ptr<Label> headerLabel(double size) {
  auto label = std::make_shared<Label>();
  label->setFont(KWTheme::fontOfSize(size));
  return label;
}

// The huge proposed size leaves the text unbounded, so this is its natural width on one line.
double forumUserHeaderViewTextWidth(const Label& label) {
  return label.sizeThatFits(Size{1e6, 1e6}).width;
}
double forumUserHeaderViewTextHeight(const Label& label) {
  return label.sizeThatFits(Size{1e6, 1e6}).height;
}

}  // namespace

// The order matters: the recognisers need a weak reference to the header, which can be had only
// once a shared pointer owns it, so they can't be added in the constructor.
std::shared_ptr<KWForumUserHeaderView> KWForumUserHeaderView::create(
    KWScreenContext context, std::weak_ptr<KWForumNavigation> navigation, const KWForumUser& user,
    std::weak_ptr<KWForumUserHeaderViewDelegate> delegate) {
  auto header = std::make_shared<KWForumUserHeaderView>(context, std::move(navigation), std::move(delegate));
  header->addRecognisers();
  kwRegisterThemeable(context, header);
  header->configureTheme();
  header->updateWithForumUser(user);
  return header;
}

KWForumUserHeaderView::KWForumUserHeaderView(KWScreenContext context,
                                             std::weak_ptr<KWForumNavigation> navigation,
                                             std::weak_ptr<KWForumUserHeaderViewDelegate> delegate)
    : context_(std::move(context)), navigation_(std::move(navigation)), delegate_(std::move(delegate)) {
  // The constructor's parameters have been moved from by now, so the body reads the context_
  // member for its phrases.
  avatar_ = std::make_shared<platform::ui::ImageView>();
  avatar_->setClipsToBounds(true);
  avatar_->layer()->setCornerRadius(kAvatarSize / 2);
  avatar_->layer()->setBorderWidth(KWTheme::pixel());
  // The avatar carries its own tap recogniser, so it has to receive touches.
  avatar_->setUserInteractionEnabled(true);
  avatar_->setAccessibilityIdentifier(kAvatarID);
  container_ = std::make_shared<platform::ui::View>();
  lblUsername_ = headerLabel(18);
  lblFollowerCount_ = headerLabel(12);
  lblFollower_ = headerLabel(12);
  lblFollower_->setText(kwPhraseOf(context_, "ky_following"));
  followerThreadDivider_ = std::make_shared<platform::ui::View>();
  lblThreadCount_ = headerLabel(12);
  lblThread_ = headerLabel(12);
  lblThread_->setText(kwPhraseOf(context_, "ky_threads"));
  btnFollow_ = KWForumUserFollowBtn::create();
  btnFollow_->setAccessibilityIdentifier(kFollowButtonID);
  for (const auto& v : std::initializer_list<std::shared_ptr<platform::ui::View>>{
           lblUsername_, lblFollowerCount_, lblFollower_, followerThreadDivider_, lblThreadCount_, lblThread_,
           btnFollow_})
    container_->addSubview(v);
  addSubview(avatar_);
  addSubview(container_);
}

KWForumUserHeaderView::~KWForumUserHeaderView() = default;

// The header owns the views, the views own the recognisers and these own the actions; a strong
// reference in an action would close that loop and keep the header alive for good.
void KWForumUserHeaderView::addRecognisers() {
  auto weak = platform::weakSelf(this);
  auto avatarTap = std::make_shared<platform::ui::TapGestureRecognizer>();
  avatarTap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->didTapAvatar();
  });
  avatar_->addGestureRecognizer(avatarTap);
  auto followTap = std::make_shared<platform::ui::TapGestureRecognizer>();
  followTap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->didTapFollow();
  });
  btnFollow_->addGestureRecognizer(followTap);
}

void KWForumUserHeaderView::updateWithForumUser(const KWForumUser& user) {
  forumUser_ = user;
  auto theme = kwAppThemeOf(context_);
  auto placeholder = theme ? theme->avatar()->iconDefault() : nullptr;
  auto url = user.avatar ? platform::URL::parse(*user.avatar) : std::nullopt;
  if (url)
    kw_setImageWithURLPlaceholderImage(avatar_, url, placeholder);
  else
    avatar_->setImage(placeholder);
  lblUsername_->setText(user.name.value_or(""));
  auto hub = context_.lockHub();
  // Users can't follow themselves, so the button is hidden on their own header. Without a hub the
  // current user is unknown and the button stays visible.
  btnFollow_->setHidden(hub && hub->currentUserID() == user.uid);
  setNeedsLayout();
}

// Keeps the state as well as showing it, because didTapFollow starts from this copy. The new
// layout is needed since both the count and the button change width.
void KWForumUserHeaderView::updateWithFollowers(const KWForumFollowers& followers) {
  followers_ = followers;
  lblFollowerCount_->setText(std::to_string(followers.followerCount));
  btnFollow_->setFollowed(followers.isFollowed);
  setNeedsLayout();
}

void KWForumUserHeaderView::updateThreadCount(uint64_t count) {
  lblThreadCount_->setText(std::to_string(count));
  setNeedsLayout();
}

// A guest is sent to the login, if the services provide one, and nothing on the header changes.
void KWForumUserHeaderView::didTapFollow() {
  auto navigation = navigation_.lock();
  if (navigation && !navigation->isUserSession()) {
    if (navigation->services().presentLoginViewControllerForGuest)
      kw_subscribeEmpty(navigation->services().presentLoginViewControllerForGuest());
    return;
  }
  // Until the first follower state arrives there is nothing to flip, so the tap is ignored.
  if (!followers_) return;
  // Flips the state and adjusts the count on a copy, without waiting for an answer. A followed
  // user with 10 followers becomes unfollowed with 9, and the delegate receives false; a count of
  // 0 stays 0 when unfollowing.
  KWForumFollowers next = *followers_;
  const bool wasFollowed = next.isFollowed;
  next.isFollowed = !wasFollowed;
  if (wasFollowed)
    next.followerCount = next.followerCount == 0 ? 0 : next.followerCount - 1;
  else
    ++next.followerCount;
  updateWithFollowers(next);
  // Called after the header has been updated, so a delegate that reads it sees the new state. The
  // flag is the state wanted now, not the former one.
  if (auto delegate = delegate_.lock()) delegate->forumUserHeaderViewDidTapFollow(*this, !wasFollowed);
}

void KWForumUserHeaderView::didTapAvatar() {
  if (auto navigation = navigation_.lock())
    kw_subscribeEmpty(navigation->navigateToForumV2UserProfile(forumUser_.uid));
}

// The follow button isn't coloured here, as its own create() registers it for theme changes.
void KWForumUserHeaderView::configureTheme() {
  auto theme = kwAppThemeOf(context_);
  if (!theme) return;
  const auto& common = *theme->common();
  followerThreadDivider_->setBackgroundColor(common.separatorColor());
  lblUsername_->setTextColor(common.primaryTextColor());
  lblFollowerCount_->setTextColor(common.primaryTextColor());
  lblThreadCount_->setTextColor(common.primaryTextColor());
  lblFollower_->setTextColor(common.primaryLighterTextColor());
  lblThread_->setTextColor(common.primaryLighterTextColor());
  avatar_->layer()->setBorderColor(theme->avatar()->colorBorder());
}

void KWForumUserHeaderView::layoutSubviews() {
  View::layoutSubviews();
  const Rect b = bounds();
  avatar_->setFrame(Rect{15, (b.height() - kAvatarSize) / 2, kAvatarSize, kAvatarSize});
  const double containerX = 15 + kAvatarSize + 15;
  const double containerW = std::max(0.0, b.width() - containerX - 12);

  const double nameH = forumUserHeaderViewTextHeight(*lblUsername_);
  // The four small labels share one height, taken from the two word labels, so that they stay on
  // one line.
  const double smallH =
      std::max(forumUserHeaderViewTextHeight(*lblFollower_), forumUserHeaderViewTextHeight(*lblThread_));
  const double containerH = nameH + 8 + smallH;
  container_->setFrame(Rect{containerX, (b.height() - containerH) / 2, containerW, containerH});

  const Size btn = btnFollow_->sizeThatFits(Size{containerW, containerH});
  // Centred on the name's line, not on the whole block. A button 29 high beside a name 22 high
  // gets y = -3.5 and so reaches above the container.
  btnFollow_->setFrame(Rect{containerW - btn.width, (nameH - btn.height) / 2, btn.width, btn.height});
  // A hidden button gives its room to the name. In a container 280 wide with a button of 76, the
  // name may take 280 - 76 - 12 = 192, or all 280 when the button is hidden.
  const double nameRoom = btnFollow_->isHidden() ? containerW : std::max(0.0, containerW - btn.width - 12);
  lblUsername_->setFrame(Rect{0, 0, std::min(nameRoom, forumUserHeaderViewTextWidth(*lblUsername_)), nameH});

  const double rowY = nameH + 8;
  double x = 0;
  // Each call moves x past the label it has placed, so the calls and the gaps added between them
  // must stay in reading order. The y used here equals rowY, since containerH is nameH + 8 +
  // smallH.
  const auto place = [&](Label& label) {
    const double w = forumUserHeaderViewTextWidth(label);
    label.setFrame(Rect{x, containerH - smallH, w, smallH});
    x += w;
  };
  place(*lblFollowerCount_);
  x += 5;
  place(*lblFollower_);
  x += 12;
  // The divider is 11 high and centred in the row: with nameH 22 and smallH 15 it starts at 30 + 2
  // = 32. A gap of 12 is left on both sides.
  followerThreadDivider_->setFrame(Rect{x, rowY + (smallH - 11) / 2, KWTheme::pixel(), 11});
  x += KWTheme::pixel() + 12;
  place(*lblThreadCount_);
  x += 5;
  place(*lblThread_);
}

}  // namespace tolvan
