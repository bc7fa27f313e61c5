/*
 * Shows a user, a group of up to four members, a system icon, a guest icon or a plain URL as an
 * avatar. Setters store what to show and go through setType to updateAvatar, which wipes the
 * previous look and builds the new one from theme, stored model and services. The services come
 * from the window, so a view filled before it enters one is drawn again in didMoveToWindow.
 * Pictures arrive later, and each answer is checked against what the view shows by then. Sizes,
 * fonts, corners and borders are set in layoutSubviews.
 */
#include "ui/screens/KWAvatarView.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "platform/webimage/WebImageManager.h"
#include "platform/webimage/WebImageOperation.h"
#include "ui/KWScreenLooks.h"
#include "ui/screens/KWAvatarImageView.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeManager.h"
#include "util/KWLog.h"

namespace tolvan {

using platform::URL;
using platform::ui::Color;
using platform::ui::Image;
using platform::ui::ImageView;

namespace {
// Only web addresses are loaded; anything else keeps the placeholder.
bool loadable(const std::optional<URL>& url) {
  return url && url->isHTTP();
}

// A colour of the user's own, the same wherever the user shows.
Color initialsColour(uint64_t userId) {
  // Deep enough that the white initials read on every one of them.
  static const std::array<uint32_t, 8> kColours = {0xd32f2f, 0xc2185b, 0x8e24aa, 0x3949ab,
                                                   0x0277bd, 0x00796b, 0x2e7d32, 0xe65100};
  // The remainder picks the entry: user 10 gives 10 % 8 = 2, so 0x8e24aa, which is split into 142,
  // 36 and 170 and scaled to 0..1.
  const uint32_t rgb = kColours[userId % kColours.size()];
  return Color::rgba(((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0);
}

// The first letter of the initials (a mosaic cell has room for one).
std::string firstInitial(const std::string& initials) {
  if (initials.empty()) return initials;
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(initials);
  std::string first;
  // moveIndex32 steps over one whole code point, so a letter stored as two UTF-16 units is not cut
  // in half.
  text.tempSubString(0, text.moveIndex32(0, 1)).toUTF8String(first);
  return first;
}

const Color kEmptyCellColour = Color::fromRGBHex(0x2c303d);

// The white initials over a picture view's colour; the view keys its look on them.
std::shared_ptr<platform::ui::Label> addInitialsLabel(KWAvatarImageView& view) {
  auto label = std::make_shared<platform::ui::Label>();
  label->setTextAlignment(platform::ui::TextAlignment::Center);
  label->setTextColor(Color::whiteColor());
  label->setUserInteractionEnabled(false);
  view.addSubview(label);
  // lookKey refuses a view with a subview other than its registered label, so without this call
  // the look could not be shared through the cache.
  view.setInitialsLabel(label);
  return label;
}
}  // namespace

platform::ui::ImageView* KWAvatarView::singleAvatar() const {
  return singleAvatar_.get();
}

void KWAvatarView::didMoveToWindow() {
  View::didMoveToWindow();
  // Leaving a window keeps what the view shows (a reused cell comes back).
  if (!window()) return;
  auto next = window()->attachment<KWAvatarViewServices>();
  // Moving between windows that share the same services, or coming back to the same one, keeps the
  // picture and the running loads.
  if (next == services_) return;
  services_ = std::move(next);
  // The old observation is dropped first, so that when the new window has no services none is left
  // behind.
  userChanges_ = {};
  if (services_) {
    std::weak_ptr<KWAvatarView> weak = platform::weakSelf(this);
    userChanges_ = services_->observeUserChanges([weak](const KWAvatarUserChanges& changes) {
      if (auto self = weak.lock()) self->applyUserChanges(changes);
    });
  }
  // thumbnailURL finds nothing without services, so an avatar set earlier shows initials or a
  // default picture until this redraw.
  updateAvatar();
}

// The tap action and the theme registration need a shared_ptr to the view, which does not exist
// yet inside the constructor. A view made by calling the constructor directly gets neither from
// this code.
std::shared_ptr<KWAvatarView> KWAvatarView::create(const platform::ui::Rect& frame) {
  auto view = std::make_shared<KWAvatarView>(frame);
  std::weak_ptr<KWAvatarView> weak = view;
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  tap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->didTapAvatar();
  });
  view->addGestureRecognizer(tap);
  kwRegisterThemeable(view.get(), view);
  return view;
}

KWAvatarView::KWAvatarView(const platform::ui::Rect& frame) : View(frame) {
  setBackgroundColor(Color::clear());
  setExclusiveTouch(true);
  setUserInteractionEnabled(true);
}

// Cancels the loads for which the view holds a handle. Loads started through the services return
// none here; their callbacks hold the view weakly and do nothing once it is gone.
KWAvatarView::~KWAvatarView() {
  if (singleLoad_) singleLoad_->cancel();
  for (auto& op : groupLoads_) {
    if (op) op->cancel();
  }
}

std::shared_ptr<Image> KWAvatarView::imgSystemChat() {
  static const std::shared_ptr<Image> image =
      platform::ui::ImageAssets::shared().named("chat_list_icon_systemmessage");
  return image;
}

void KWAvatarView::setUser(std::shared_ptr<KWAvatarViewUser> user) {
  // The model is stored before setType, which redraws at once and reads it. The other setters
  // follow the same order.
  user_ = std::move(user);
  setType(User);
}

void KWAvatarView::setDiscussion(std::shared_ptr<KWAvatarViewDiscussion> discussion) {
  discussion_ = std::move(discussion);
  setType(Discussion);
}

void KWAvatarView::setClan(std::shared_ptr<KWAvatarViewClan> clan) {
  clan_ = std::move(clan);
  setType(Clan);
}

void KWAvatarView::setAvatarURL(std::optional<URL> url) {
  avatarURL_ = std::move(url);
  setType(URLType);
}

// Drops the models that belong to other types, so at most one of user, discussion and clan
// remains, and redraws even when the type is unchanged. Setting User without a user shows the
// default picture.
void KWAvatarView::setType(int64_t type) {
  type_ = type;
  if (type != User) user_.reset();
  if (type != Discussion) discussion_.reset();
  if (type != Clan) clan_.reset();
  updateAvatar();
}

void KWAvatarView::setShouldOpaque(bool v) {
  shouldOpaque_ = v;
  setNeedsLayout();
}

void KWAvatarView::setShouldNavigateToProfile(bool v) {
  shouldNavigateToProfile_ = v;
  // With false the view stops taking touches altogether, and didTapAvatar checks the flag as well.
  setUserInteractionEnabled(v);
}

// Takes the first letter or digit of the first and of the last word, in upper case. "john ronald
// smith" collects j, r, s and gives "JS"; "Anna" gives "A". Any other character ends a word, so
// "O'Neil" gives "ON". A name without letters or digits gives an empty string, on which callers
// fall back to the default picture.
std::string kwAvatarInitials(const std::string& name) {
  const icu::UnicodeString text = icu::UnicodeString::fromUTF8(name);
  std::vector<UChar32> firsts;
  bool inWord = false;
  // Steps by code point rather than by UTF-16 unit, to match char32At; a plain ++i would read the
  // second half of a surrogate pair as a character of its own.
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    const UChar32 c = text.char32At(i);
    const bool letter = u_isalnum(c);
    if (letter && !inWord) firsts.push_back(c);
    inWord = letter;
  }
  if (firsts.empty()) return {};
  icu::UnicodeString out;
  out.append(firsts.front());
  if (firsts.size() > 1) out.append(firsts.back());
  std::string utf8;
  out.toUpper().toUTF8String(utf8);
  return utf8;
}

// Returns the existing views to a bare state without removing them, so that a reused avatar
// carries nothing over from the previous one. It does not touch the hidden state of the single
// view or the group container; updateAvatar decides that.
void KWAvatarView::resetViews() {
  for (auto& cell : imgGroupArr_) {
    cell->setImage(nullptr);
    cell->setBackgroundColor(kEmptyCellColour);
  }
  for (auto& initial : groupInitials_) initial->setHidden(true);
  if (singleAvatar_) {
    singleAvatar_->setImage(nullptr);
    singleAvatar_->setBackgroundColor(platform::ui::Color::clear());
  }
  if (initials_) initials_->setHidden(true);
  // Loads for the previous avatar are of no use any more.
  if (singleLoad_) singleLoad_->cancel();
  singleLoad_.reset();
  for (auto& op : groupLoads_) {
    if (op) op->cancel();
  }
  groupLoads_.clear();
  // Emptying the IDs also stops late group answers: their index is then out of range until a new
  // group is filled in, after which the URL check applies.
  groupAvatarIDArr_.clear();
  groupAvatarUserMap_.clear();
}

// Rebuilds the whole look from the stored state and may be called at any time. Each handled type
// hides the layout it does not use and creates its own on first need, so the setup call must come
// before singleAvatar_ or the group cells are touched.
void KWAvatarView::updateAvatar() {
  resetViews();
  const auto& avatar = *kwAppThemeOf(this)->avatar();
  auto hideGroup = [this] {
    if (groupContainer_) groupContainer_->setHidden(true);
  };
  switch (type_) {
    case None:
      if (singleAvatar_) singleAvatar_->setHidden(true);
      hideGroup();
      break;
    case Discussion:
    case Clan:
      if (singleAvatar_) singleAvatar_->setHidden(true);
      setupGroupAvatarIfNeeded();
      updateGroupAvatar();
      break;
    case SystemChat:
      hideGroup();
      setupSingleAvatarIfNeeded();
      singleAvatar_->setImage(imgSystemChat());
      break;
    case User:
      hideGroup();
      setupSingleAvatarIfNeeded();
      if (!user_) {
        singleAvatar_->setImage(avatar.iconDefault());
        break;
      }
      // Without a picture of their own people show their initials.
      if (!getCustomAvatarURL()) {
        const auto initials = kwAvatarInitials(user_->avatar_displayName().value_or(""));
        if (!initials.empty()) {
          showInitials(initials, user_->avatar_userId());
          break;
        }
      }
      // Also reached by a user with neither a picture nor a usable name: there is no URL to load
      // then, and the default picture stays.
      downloadUserCustomAvatarWithPlaceholder(avatar.iconDefault());
      break;
    case URLType:
      hideGroup();
      setupSingleAvatarIfNeeded();
      downloadUserCustomAvatarWithPlaceholder(avatar.iconDefault());
      break;
    case Guest:
      hideGroup();
      setupSingleAvatarIfNeeded();
      singleAvatar_->setImage(avatar.iconGuest());
      break;
    default:
      break;
  }
  // Views created or shown above get their final frame, corner radius and border in the next
  // layout pass.
  setNeedsLayout();
}

std::optional<URL> KWAvatarView::thumbnailURL(const KWAvatarViewUser& user) const {
  auto id = user.avatar_avatarId();
  if (!id || id->empty() || !services_) return std::nullopt;
  return services_->thumbnailURLForAvatarId(*id);
}

// The user's own thumbnail comes before avatarURL_. For URLType setType has already dropped user_,
// so the stored URL is the answer.
std::optional<URL> KWAvatarView::getCustomAvatarURL() const {
  if (user_) {
    if (auto url = thumbnailURL(*user_)) return url;
  }
  return avatarURL_;
}

// Shows the placeholder at once and replaces it when the picture arrives. The services' loader is
// used when there is one, otherwise the shared web image manager, whose handle is kept for
// cancelling.
void KWAvatarView::downloadUserCustomAvatarWithPlaceholder(const std::shared_ptr<Image>& placeholder) {
  singleAvatar_->setImage(placeholder);
  const auto url = getCustomAvatarURL();
  if (!loadable(url)) return;
  std::weak_ptr<KWAvatarView> weak = platform::weakSelf(this);
  if (services_) {
    services_->loadImage(*url, [weak, url](std::shared_ptr<Image> image) {
      auto self = weak.lock();
      // The view may have been given another avatar meanwhile. Comparing the URL asked for with
      // the one wanted now keeps a slow answer from replacing a newer picture.
      if (!self || self->getCustomAvatarURL() != url || !self->singleAvatar_) return;
      if (image) {
        self->singleAvatar_->setImage(image);
        return;
      }
      KWLog::KWLogInfoSelf(KWLogSource::instance("KWAvatarView", self.get()),
                           "downloadUserCustomAvatarWithPlaceholder:", KWLogLevelInfo,
                           "Error: can't download avatar: %@", url->absoluteString());
      self->singleAvatar_->setImage(kwAppThemeOf(self.get())->avatar()->iconDefault());
    });
    return;
  }
  singleLoad_ = platform::webimage::WebImageManager::shared()->loadImage(
      *url, platform::webimage::WebImageRetryFailed,
      [weak, url](const std::shared_ptr<Image>& image, const auto& error, auto, const auto&) {
        auto self = weak.lock();
        if (!self || self->getCustomAvatarURL() != url || !self->singleAvatar_) return;
        if (image) {
          self->singleAvatar_->setImage(image);
          return;
        }
        // A redraw with the same URL, as on a theme switch, cancels the first load while the URL
        // check above still passes. Without this line that cancelled load would be logged as a
        // failure and put the default picture back.
        if (error && error->isCancelled()) return;
        KWLog::KWLogInfoSelf(KWLogSource::instance("KWAvatarView", self.get()),
                             "downloadUserCustomAvatarWithPlaceholder:", KWLogLevelInfo,
                             "Error: can't download avatar: %@", url->absoluteString());
        self->singleAvatar_->setImage(kwAppThemeOf(self.get())->avatar()->iconDefault());
      });
}

// Picks up to four distinct members, the owner first, and fills one mosaic cell for each. With
// owner 7 and members 7, 3, 9, 3, 5, 8 the cells show 7, 3, 9 and 5. The cells must exist already,
// which updateAvatar ensures by calling setupGroupAvatarIfNeeded first.
void KWAvatarView::updateGroupAvatar() {
  groupAvatarIDArr_.clear();
  auto add = [this](uint64_t id) {
    if (groupAvatarIDArr_.size() >= 4) return;
    if (std::find(groupAvatarIDArr_.begin(), groupAvatarIDArr_.end(), id) == groupAvatarIDArr_.end()) {
      groupAvatarIDArr_.push_back(id);
    }
  };
  if (discussion_) {
    // An owner ID of 0 stands for no owner and must not take up one of the four places.
    if (discussion_->ownerID() != 0) add(discussion_->ownerID());
    for (auto id : discussion_->memberIDArr()) add(id);
  } else if (clan_) {
    if (auto owner = clan_->ownerMemberID()) add(*owner);
    for (auto id : clan_->memberIDs()) add(id);
  }
  groupAvatarUserMap_.clear();
  if (services_) {
    services_->updateBasicInfoForUserIDs(groupAvatarIDArr_);
    // Members without a record here keep the default picture until applyUserChanges receives one
    // for them.
    for (auto& [id, vm] : services_->userVMsForUserIDs(groupAvatarIDArr_)) {
      if (vm) groupAvatarUserMap_[vm->avatar_userId()] = vm;
    }
  }
  groupLoads_.assign(4, nullptr);
  // A group of fewer than four leaves the rest of the mosaic bare: an empty
  // cell would read as a member whose picture did not come.
  for (size_t i = 0; i < imgGroupArr_.size(); ++i) imgGroupArr_[i]->setHidden(i >= groupAvatarIDArr_.size());
  // Runs last because each cell looks its member up in groupAvatarUserMap_ and stores its load in
  // groupLoads_, both prepared above.
  for (size_t i = 0; i < groupAvatarIDArr_.size(); ++i) downloadGroupCustomAvatar(i);
}

// Redraws one cell from scratch, so it serves both the first fill and a later change of that
// member's record. An index beyond the cells or the members is ignored.
void KWAvatarView::downloadGroupCustomAvatar(size_t index) {
  if (index >= imgGroupArr_.size()) return;
  imgGroupArr_[index]->setImage(nullptr);
  imgGroupArr_[index]->setBackgroundColor(kEmptyCellColour);
  if (index < groupInitials_.size()) groupInitials_[index]->setHidden(true);
  if (index >= groupAvatarIDArr_.size()) return;
  // A member shows the default picture until their own comes, as a lone
  // avatar does: also while their record is not stored yet, or when their
  // picture cannot be had.
  imgGroupArr_[index]->setImage(kwAppThemeOf(this)->avatar()->iconDefault());
  auto it = groupAvatarUserMap_.find(groupAvatarIDArr_[index]);
  if (it == groupAvatarUserMap_.end()) return;
  const auto url = thumbnailURL(*it->second);
  // A member without a picture shows an initial on its own colour, as it
  // does on its own.
  if (!url && index < groupInitials_.size()) {
    const auto initial = firstInitial(kwAvatarInitials(it->second->avatar_displayName().value_or("")));
    if (!initial.empty()) {
      // The default picture has to go first: it would cover the colour, and a view showing a
      // picture has no look key.
      imgGroupArr_[index]->setImage(nullptr);
      imgGroupArr_[index]->setBackgroundColor(initialsColour(it->second->avatar_userId()));
      groupInitials_[index]->setText(initial);
      groupInitials_[index]->setHidden(false);
    }
    return;
  }
  if (!loadable(url)) return;
  std::weak_ptr<KWAvatarView> weak = platform::weakSelf(this);
  if (groupLoads_.size() < 4) groupLoads_.resize(4);
  // A changed record can arrive while the cell's earlier picture is still loading; the earlier
  // load is ended before its handle is overwritten.
  if (groupLoads_[index]) groupLoads_[index]->cancel();
  if (services_) {
    services_->loadImage(*url, [weak, index, url](std::shared_ptr<Image> image) {
      auto self = weak.lock();
      if (!self || !image || index >= self->groupAvatarIDArr_.size()) return;
      auto member = self->groupAvatarUserMap_.find(self->groupAvatarIDArr_[index]);
      // The same index may belong to another member by now, or the member may have a new picture,
      // so the answer is used only if the member in this place still has this URL. A failed load
      // returns above and leaves the default picture.
      if (member == self->groupAvatarUserMap_.end() || self->thumbnailURL(*member->second) != url) return;
      self->imgGroupArr_[index]->setImage(image);
    });
    return;
  }
  groupLoads_[index] = platform::webimage::WebImageManager::shared()->loadImage(
      *url, platform::webimage::WebImageRetryFailed,
      [weak, index, url](const std::shared_ptr<Image>& image, const auto&, auto, const auto&) {
        auto self = weak.lock();
        if (!self || !image || index >= self->groupAvatarIDArr_.size()) return;
        auto member = self->groupAvatarUserMap_.find(self->groupAvatarIDArr_[index]);
        if (member == self->groupAvatarUserMap_.end() || self->thumbnailURL(*member->second) != url) return;
        self->imgGroupArr_[index]->setImage(image);
      });
}

// Redraws just the mosaic cells whose members changed. For a single avatar the ID array is empty,
// so nothing happens. A member found in both maps is drawn twice, and the updated record is the
// one that stays.
void KWAvatarView::applyUserChanges(const KWAvatarUserChanges& changes) {
  for (size_t i = 0; i < groupAvatarIDArr_.size(); ++i) {
    const auto id = groupAvatarIDArr_[i];
    for (const auto* entries : {&changes.inserted, &changes.updated}) {
      auto it = entries->find(id);
      if (it == entries->end() || !it->second) continue;
      groupAvatarUserMap_[id] = it->second;
      downloadGroupCustomAvatar(i);
    }
  }
}

// Needs singleAvatar_ to exist. The label is created on first use and kept, hidden by resetViews
// when another look takes over; its frame and font follow in layoutSubviews, hence the layout
// request.
void KWAvatarView::showInitials(const std::string& initials, uint64_t userId) {
  singleAvatar_->setImage(nullptr);
  singleAvatar_->setBackgroundColor(initialsColour(userId));
  if (!initials_) initials_ = addInitialsLabel(*singleAvatar_);
  initials_->setText(initials);
  initials_->setHidden(false);
  setNeedsLayout();
}

void KWAvatarView::setupSingleAvatarIfNeeded() {
  if (!singleAvatar_) {
    singleAvatar_ = std::make_shared<KWAvatarImageView>();
    singleAvatar_->setClipsToBounds(true);
    singleAvatar_->setFrame(bounds());
    addSubview(singleAvatar_);
  }
  singleAvatar_->setHidden(false);
}

// Creates the container and its four cells together, once. imgGroupArr_ and groupInitials_ share
// their indexes, and layoutSubviews reads cells 0 to 3 without a check, so the count must stay
// four.
void KWAvatarView::setupGroupAvatarIfNeeded() {
  if (!groupContainer_) {
    groupContainer_ = std::make_shared<View>(bounds());
    groupContainer_->setBackgroundColor(kwAppThemeOf(this)->avatar()->colorGroupBorder());
    groupContainer_->layer()->setCornerRadius(3);
    groupContainer_->setClipsToBounds(true);
    addSubview(groupContainer_);
    for (int i = 0; i < 4; ++i) {
      auto cell = std::make_shared<KWAvatarImageView>();
      cell->setBackgroundColor(kEmptyCellColour);
      cell->layer()->setCornerRadius(1.5);
      cell->setClipsToBounds(true);
      groupContainer_->addSubview(cell);
      imgGroupArr_.push_back(cell);
      auto initial = addInitialsLabel(*cell);
      initial->setHidden(true);
      groupInitials_.push_back(initial);
    }
  }
  groupContainer_->setHidden(false);
}

void KWAvatarView::layoutSubviews() {
  View::layoutSubviews();
  // A true shouldOpaque_ draws the avatar at half opacity, and false at full.
  layer()->setOpacity(shouldOpaque_ ? 0.5 : 1.0);
  const auto b = bounds();
  if (singleAvatar_) {
    singleAvatar_->setFrame(b);
    // Half the width makes a circle when the bounds are square.
    singleAvatar_->layer()->setCornerRadius(b.width() / 2);
    if (initials_) {
      initials_->setFrame({0, 0, b.width(), b.height()});
      // The font is 40 % of the width but at least 8: a width of 40 gives 16, while a width of 16
      // would give 6.4 and is raised to 8.
      initials_->setFont(KWTheme::mediumFontOfSize(std::max(8.0, b.width() * 0.4)));
    }
    singleAvatar_->layer()->setBorderWidth(showBorder_ ? singleBorderWidth_ : 0);
    if (showBorder_) singleAvatar_->layer()->setBorderColor(singleBorderColor_);
  }
  if (groupContainer_) {
    groupContainer_->setFrame(b);
    groupContainer_->layer()->setBorderWidth(showBorder_ ? groupBorderWidth_ : 0);
    if (showBorder_) groupContainer_->layer()->setBorderColor(groupBorderColor_);
    // Leaves 2 points at each edge and between the cells. At a width of 40 a cell is 17 wide, so
    // the columns cover 2 to 19 and 21 to 38.
    const double w = b.width() / 2 - 3;
    const double h = b.height() / 2 - 3;
    imgGroupArr_[0]->setFrame({2, 2, w, h});
    imgGroupArr_[1]->setFrame({b.width() / 2 + 1, 2, w, h});
    imgGroupArr_[2]->setFrame({2, b.height() / 2 + 1, w, h});
    imgGroupArr_[3]->setFrame({b.width() / 2 + 1, b.height() / 2 + 1, w, h});
    for (const auto& initial : groupInitials_) {
      initial->setFrame({0, 0, w, h});
      initial->setFont(KWTheme::mediumFontOfSize(std::max(7.0, w * 0.55)));
    }
  }
}

void KWAvatarView::configureTheme() {
  updateAvatar();
  // setupGroupAvatarIfNeeded reads this colour only when it creates the container, so an existing
  // one has to be recoloured here. The default and guest icons are read again by updateAvatar.
  if (groupContainer_) groupContainer_->setBackgroundColor(kwAppThemeOf(this)->avatar()->colorGroupBorder());
}

// Opens what the avatar stands for through the services, and does nothing outside a window that
// provides them. A user ID of 0 has no profile to open, and guest and plain URL avatars fall to
// the default case.
void KWAvatarView::didTapAvatar() {
  if (!shouldNavigateToProfile_ || type_ == None || !services_) return;
  switch (type_) {
    case User:
      if (user_ && user_->avatar_userId() != 0) services_->navigateToUserProfile(user_->avatar_userId());
      break;
    case Discussion:
      if (discussion_) services_->openDiscussionChat(*discussion_);
      break;
    case SystemChat:
      services_->openSystemChat();
      break;
    case Clan:
      if (clan_) services_->openClanChat(*clan_);
      break;
    default:
      break;
  }
}

}  // namespace tolvan
