/*
 * Keeps a horizontally scrolling strip of avatars in step with a list of chosen users. A new list
 * runs `updateHeaderView`, which binds avatars to users by position, sizes the content, places the
 * placeholder and scrolls to the end. Taps and store updates come back through weak references and
 * are matched to a user by id. Views are to be made with `create`, since the constructor alone
 * neither applies the theme nor subscribes. A changed limit shows only after the next
 * `updateHeaderView`.
 */
#include "contacts/screens/KWContactSelectAvatarView.h"

#include <algorithm>

#include "contacts/screens/KWContactAvatarSources.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "store/KWUserVM.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxUser.h"
#include "ui/KWScreenLooks.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeContact.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Rect;

namespace {
// Above and below, 4 + 36 + 4 fills the strip's height of 44.
constexpr platform::ui::EdgeInsets kStripInsets{4, 7, 4, 7};
}  // namespace

std::shared_ptr<KWContactSelectAvatarView> KWContactSelectAvatarView::create(const Rect& frame,
                                                                             KWScreenContext context) {
  // Theme registration and the store subscription need a shared owner of the view, which does not
  // exist yet inside the constructor.
  auto view = std::make_shared<KWContactSelectAvatarView>(frame, context);
  view->configureTheme();
  kwRegisterThemeable(view->context_, view);
  view->followUserUpdates();
  return view;
}

KWContactSelectAvatarView::KWContactSelectAvatarView(const Rect& frame, KWScreenContext context)
    : View(frame), context_(std::move(context)) {
  avatarView_ = std::make_shared<platform::ui::ScrollView>(bounds());
  avatarView_->setShowsHorizontalScrollIndicator(false);
  avatarView_->setContentInset(kStripInsets);
  addSubview(avatarView_);
  auto people = platform::ui::ImageAssets::shared().named("chat_nav_ic_people");
  // As a template the image is drawn in the tint that `configureTheme` sets. If the asset is
  // missing the view stays, without a picture.
  canAddMoreImageView_ = std::make_shared<platform::ui::ImageView>(
      people ? people->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate) : nullptr);
  canAddMoreImageView_->setFrame({0, 0, kAvatarSide, kAvatarSide});
  avatarView_->addSubview(canAddMoreImageView_);
}

void KWContactSelectAvatarView::followUserUpdates() {
  auto h = context_.lockHub();
  // Without a hub or its storage the strip still works, but does not follow changes to its users.
  if (!h || !h->moxStorage()) return;
  h->moxStorage()->observer().notifUser().subscribe(
      lifetime_, [weak = platform::weakSelf(this)](const KWIDChangeSet& changes) {
        auto me = weak.lock();
        if (!me) return;
        auto updated = changes.find(KWStoreChangeKind::Updated);
        if (updated == changes.end()) return;
        for (const auto& [changedID, object] : updated->second) {
          const uint64_t id = changedID;
          auto shown = me->avatarMap_.find(id);
          auto avatar = shown == me->avatarMap_.end() ? nullptr : shown->second.lock();
          // An avatar handed on to another user since is left alone.
          if (!avatar || !avatar->user() || avatar->user()->avatar_userId() != id) continue;
          // The map and the hidden avatars keep users who are no longer chosen, so the current
          // list has the last word. After user 5 is removed, an avatar may still hold 5, and the
          // update is skipped here.
          auto user = std::find_if(me->selectedUsers_.begin(), me->selectedUsers_.end(),
                                   [id](const auto& u) { return u && u->userId == id; });
          if (user == me->selectedUsers_.end()) continue;
          (*user)->updateWithUser(MoxUser(object));
          avatar->setUser(std::make_shared<KWContactAvatarUser>(*user));
        }
      });
}

void KWContactSelectAvatarView::setSelectedUsers(std::vector<std::shared_ptr<KWUserVM>> users) {
  selectedUsers_ = std::move(users);
  updateHeaderView();
}

void KWContactSelectAvatarView::updateHeaderView() {
  auto weak = platform::weakSelf(this);
  for (size_t i = 0; i < selectedUsers_.size(); ++i) {
    // Avatars are reused by position and the pool only grows: with 2 in it and 5 users, new ones
    // are made at positions 2, 3 and 4.
    if (i == avatarArrays_.size()) {
      auto avatar = KWAvatarView::create({0, 0, kAvatarSide, kAvatarSide});
      avatar->setUserInteractionEnabled(true);
      auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
      // The avatar owns the recogniser and the recogniser owns this action, so a strong pointer
      // would keep the avatar alive for ever.
      std::weak_ptr<KWAvatarView> weakAvatar = avatar;
      tap->addAction([weak, weakAvatar](platform::ui::GestureRecognizer&) {
        auto self = weak.lock();
        auto a = weakAvatar.lock();
        if (self && a) self->didTapAvatar(*a);
      });
      avatar->addGestureRecognizer(tap);
      avatarView_->addSubview(avatar);
      avatarArrays_.push_back(avatar);
    }
    const auto& user = selectedUsers_[i];
    const auto& avatar = avatarArrays_[i];
    avatar->setUser(std::make_shared<KWContactAvatarUser>(user));
    avatar->setShouldOpaque(false);
    // The strip's own tap decides; the avatar does not open a profile.
    avatar->setShouldNavigateToProfile(false);
    avatar->setUserInteractionEnabled(true);
    // A null user still takes a place in the strip, but has no id under which updates could find
    // it.
    if (user) avatarMap_[user->userId] = avatar;
  }
  const int64_t selected = static_cast<int64_t>(selectedUsers_.size());
  // Counts places: one per user and one for the placeholder, capped by a limit above zero. Three
  // users with a limit of 5 need 4 places, 4 * 36 + 3 * 9 = 171 points; with a limit of 3 they
  // need 3 places, 126 points.
  int64_t n = selected + 1;
  if (limit_ > 0) n = std::min(n, limit_);
  n = std::max<int64_t>(n, 0);
  const double contentWidth = n > 0 ? n * kAvatarSide + (n - 1) * kAvatarGap : 0;
  avatarView_->setContentSize({contentWidth, kAvatarSide});
  for (size_t i = 0; i < avatarArrays_.size(); ++i) {
    const bool shown = static_cast<int64_t>(i) < selected;
    // Avatars beyond the selection are hidden, not removed, and serve again when the list grows.
    avatarArrays_[i]->setHidden(!shown);
    if (shown) avatarArrays_[i]->setFrame({i * (kAvatarSide + kAvatarGap), 0, kAvatarSide, kAvatarSide});
  }
  const bool full = limit_ > 0 && selected >= limit_;
  canAddMoreImageView_->setHidden(full);
  // The placeholder takes the last place: at a content width of 171 it starts at 135, right after
  // the third avatar and its gap.
  if (!full) canAddMoreImageView_->setFrame({contentWidth - kAvatarSide, 0, kAvatarSide, kAvatarSide});
  // Brings the end of the content to the right edge, inset included: 486 points in a strip 375
  // wide give 486 - 375 + 7 = 118. Content that fits would give a lower value than -7, so it rests
  // at its left inset.
  const double x = std::max(contentWidth - bounds().width() + kStripInsets.right, -kStripInsets.left);
  avatarView_->setContentOffset({x, -kStripInsets.top});
}

void KWContactSelectAvatarView::didTapAvatar(const KWAvatarView& avatar) {
  auto d = delegate_.lock();
  if (!d || !avatar.user()) return;
  const uint64_t id = avatar.user()->avatar_userId();
  // The delegate receives the view model from the list, not the avatar's wrapper around it. If an
  // id occurs twice, the first one is reported.
  for (const auto& user : selectedUsers_)
    if (user && user->userId == id) return d->didTapUserAvatar(user);
}

void KWContactSelectAvatarView::configureTheme() {
  const auto& contact = *kwAppThemeOf(context_)->contact();
  avatarView_->setBackgroundColor(contact.colorSelectedRegionBG());
  canAddMoreImageView_->setTintColor(contact.colorSelectedPlaceholderTint());
}

void KWContactSelectAvatarView::layoutSubviews() {
  View::layoutSubviews();
  avatarView_->setFrame(bounds());
}

}  // namespace tolvan
