/*
 * Measures, fills and lays out the row and routes its taps. An element hands its thread and
 * comment count to a cell in cellForTableView; the cell fills its labels and asks for a layout,
 * which stacks the views from top to bottom. heightForWidth adds up the same distances without a
 * cell, so it and layoutSubviews have to change together. A follow tap goes from cell to element
 * to the element's delegate, changing only what is drawn; the stored thread stays as it was, which
 * is what lets followDidFail restore the row.
 */
#include "forum/screens/KWForumThreadSummaryElement.h"

#include <algorithm>

#include "forum/screens/KWForumNavigation.h"
#include "forum/screens/KWForumUserFollowBtn.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ParagraphStyle.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextAttributes.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/DateFormatting.h"
#include "util/KWSignalAdditions.h"
#include "util/PhraseFormatter.h"
#include "util/PhraseLookup.h"
#include "util/ui/KWImageViewLoading.h"

namespace tolvan {

using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::Size;

namespace {

constexpr double kMargin = 11;
constexpr double kAvatar = 36;
// Used twice: as the least line height inside the title's paragraph and as the floor for the whole
// title's height, so even an empty title takes 25 points.
constexpr double kMinTitleLine = 25;

std::shared_ptr<Label> summaryLabel(double size) {
  auto label = std::make_shared<Label>();
  label->setFont(KWTheme::fontOfSize(size));
  return label;
}

// Both the measuring label and the visible one take their text from here, so font and line height
// agree and the measured height fits what is drawn. The fallback phrase stands in only for an
// absent title; a title that is present but empty stays empty.
platform::ui::AttributedString titleText(const std::string& untitled, const KWForumThread& thread) {
  platform::ui::TextAttributes attributes;
  attributes.font = KWTheme::boldFontOfSize(18);
  platform::ui::ParagraphStyle style;
  style.minimumLineHeight = kMinTitleLine;
  attributes.paragraphStyle = style;
  return platform::ui::AttributedString(thread.title().value_or(untitled), attributes);
}

// The bounds are far larger than any label here needs, so this is the natural height of the text,
// unwrapped.
double textHeight(const Label& label) {
  return label.sizeThatFits(Size{1e6, 1e6}).height;
}
double textWidth(const Label& label) {
  return label.sizeThatFits(Size{1e6, 1e6}).width;
}

// The follower count a tap shows at once: one more, or one fewer but never below zero.
uint64_t flippedCount(const KWForumThread& thread) {
  // The count is unsigned, so taking one from zero would wrap to a huge number. Followed with 12
  // gives 11, followed with 0 stays 0, and not followed with 0 gives 1.
  if (!thread.isFollowed()) return thread.followerCount() + 1;
  return thread.followerCount() == 0 ? 0 : thread.followerCount() - 1;
}

}  // namespace

KWForumThreadSummaryElementCell::KWForumThreadSummaryElementCell(platform::ui::TableViewCellStyle style,
                                                                 const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier) {
  lblTitle_ = std::make_shared<Label>();
  lblTitle_->setFont(KWTheme::boldFontOfSize(18));
  lblTitle_->setNumberOfLines(0);
  lblCreatedOn_ = summaryLabel(12);
  lblCreatedOn_->setText(kwPhraseOf(this, "ky_created_on"));
  lblCreateTime_ = summaryLabel(12);
  timeCommentSeparator_ = std::make_shared<platform::ui::View>();
  lblCommentCount_ = summaryLabel(12);
  divider_ = std::make_shared<platform::ui::View>();
  avatar_ = std::make_shared<platform::ui::ImageView>();
  avatar_->setClipsToBounds(true);
  // Half of the 36 point side, 18, turns the square picture into a circle; the clipping above cuts
  // the image to it.
  avatar_->layer()->setCornerRadius(kAvatar / 2);
  avatar_->layer()->setBorderWidth(KWTheme::pixel());
  // The avatar has to accept touches for the tap recogniser that addRecognisers puts on it.
  avatar_->setUserInteractionEnabled(true);
  userDetailContainer_ = std::make_shared<platform::ui::View>();
  lblUsername_ = summaryLabel(14);
  lblFollowCount_ = summaryLabel(12);
  lblFollow_ = summaryLabel(12);
  lblFollow_->setText(kwPhraseOf(this, "ky_following"));
  userDetailContainer_->addSubview(lblUsername_);
  userDetailContainer_->addSubview(lblFollowCount_);
  userDetailContainer_->addSubview(lblFollow_);
  btnFollow_ = KWForumUserFollowBtn::create();
  btnFollow_->setAccessibilityIdentifier(kFollowButtonID);
  gapDivider_ = std::make_shared<platform::ui::View>();
  gap_ = std::make_shared<platform::ui::View>();
  for (const auto& v : std::initializer_list<std::shared_ptr<platform::ui::View>>{
           lblTitle_, lblCreatedOn_, lblCreateTime_, timeCommentSeparator_, lblCommentCount_, divider_,
           avatar_, userDetailContainer_, btnFollow_, gapDivider_, gap_})
    contentView().addSubview(v);
  // Gives the comment label a text before an element supplies the real count.
  setCommentCount(0);
  configureTheme();
}

KWForumThreadSummaryElementCell::~KWForumThreadSummaryElementCell() = default;

// Runs on the first update and not in the constructor, because a weak reference to the cell needs
// an owning shared_ptr, which does not exist while the constructor runs. The flag keeps a reused
// cell from collecting a second pair of recognisers, which would make one tap act twice.
void KWForumThreadSummaryElementCell::addRecognisers() {
  if (recognisers_) return;
  recognisers_ = true;
  auto weak = platform::weakSelf(this);
  auto follow = std::make_shared<platform::ui::TapGestureRecognizer>();
  // The cell owns the button, and the button holds this action, so a strong reference here would
  // be a cycle that keeps the cell alive.
  follow->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->didTapFollow();
  });
  btnFollow_->addGestureRecognizer(follow);
  auto avatar = std::make_shared<platform::ui::TapGestureRecognizer>();
  avatar->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->didTapAvatar();
  });
  avatar_->addGestureRecognizer(avatar);
}

// Repeats the vertical sums of layoutSubviews. With a one-line title of 25, a date line of height
// h and a hairline of px, the result is 137 + h + 2 * px.
double KWForumThreadSummaryElementCell::heightForWidth(const KWScreenContext& context,
                                                       const KWForumThread& thread, double width) {
  const auto language = kwLanguageOf(context);
  // The two measuring labels are made once and shared by all calls, so each call sets both texts
  // before it measures, and calls must not overlap on different threads.
  static const std::shared_ptr<Label> sizing = [] {
    auto label = std::make_shared<Label>();
    label->setNumberOfLines(0);
    return label;
  }();
  static const std::shared_ptr<Label> line = summaryLabel(12);
  sizing->setAttributedText(titleText(language->localizedPhrase("ky_untitled"), thread));
  line->setText(language->localizedPhrase("ky_created_on"));
  // The title wraps at the width less both margins: 375 leaves 353. Widths under 22 are held at
  // zero so that the label is not asked to fit a negative width.
  const double titleH =
      std::max(kMinTitleLine, sizing->sizeThatFits(Size{std::max(0.0, width - 2 * kMargin), 1e6}).height);
  const double px = KWTheme::pixel();
  // In order: top space, title, space, date line, space, divider, space, avatar, space, gap
  // divider and the 10 point gap.
  return 8 + titleH + 8 + textHeight(*line) + 16 + px + 17 + kAvatar + 17 + px + 10;
}

void KWForumThreadSummaryElementCell::updateWithForumThread(const KWForumThread& thread) {
  addRecognisers();
  // Stored before the picture is requested, since the completion below compares its address with
  // the thread the cell holds then.
  thread_ = thread;
  lblTitle_->setAttributedText(titleText(kwPhraseOf(this, "ky_untitled"), thread));
  lblUsername_->setText(thread.ownerUsername());
  lblCreateTime_->setText(formattedYYYYDashMMDashDD24HTime(thread.createTime()));
  lblFollowCount_->setText(std::to_string(thread.followerCount()));
  btnFollow_->setFollowed(thread.isFollowed());
  auto theme = kwAppThemeOf(this);
  auto placeholder = theme ? theme->avatar()->iconDefault() : nullptr;
  // Set at once, so a reused cell drops the previous author's picture even when the new thread has
  // no avatar address or one that does not parse.
  avatar_->setImage(placeholder);
  const auto address = thread.ownerAvatar();
  auto url = address ? platform::URL::parse(*address) : std::nullopt;
  if (url) {
    auto weak = platform::weakSelf(this);
    kw_setImageWithURLPlaceholderImageCompleted(
        avatar_, url, placeholder,
        [weak, address](const std::shared_ptr<platform::ui::Image>& image,
                        const std::optional<platform::Error>&, platform::webimage::ImageCacheType,
                        const std::optional<platform::URL>&) {
          auto self = weak.lock();
          // By the time the picture arrives the cell may be gone or may show another author; a
          // late picture is dropped unless its address is still the current one. A failed load has
          // no image and leaves the placeholder.
          if (!self || !image || !self->thread_ || self->thread_->ownerAvatar() != address) return;
          self->avatar_->setImage(image);
        });
  }
  setNeedsLayout();
}

void KWForumThreadSummaryElementCell::setCommentCount(uint64_t count) {
  commentCount_ = count;
  // The count is used twice: first to choose the plural form, then as the number put into the
  // phrase, so 3 gives "3 comments" in English.
  lblCommentCount_->setText(
      formatPhrase(kwPluralPhraseOf(this, "ky_number_comments", static_cast<double>(count)), {count}));
  setNeedsLayout();
}

void KWForumThreadSummaryElementCell::didTapFollow() {
  auto navigation = navigation_.lock();
  // The guest check comes before anything is redrawn, so a guest's tap leaves button and count
  // alone. If the navigation is gone, the tap is handled like a signed-in user's.
  if (navigation && !navigation->isUserSession()) {
    if (navigation->services().presentLoginViewControllerForGuest)
      kw_subscribeEmpty(navigation->services().presentLoginViewControllerForGuest());
    return;
  }
  if (!thread_) return;
  // Only the button and label change; thread_ keeps the old state, so an update with the same
  // thread undoes the tap.
  btnFollow_->setFollowed(!thread_->isFollowed());
  lblFollowCount_->setText(std::to_string(flippedCount(*thread_)));
  setNeedsLayout();
  // Told last: a delegate that fails at once and calls followDidFail then restores the row after
  // the new state was drawn, not before.
  if (auto d = delegate_.lock()) d->forumThreadSummaryElementCellDidTapFollow(*this);
}

void KWForumThreadSummaryElementCell::didTapAvatar() {
  if (!thread_) return;
  if (auto navigation = navigation_.lock())
    kw_subscribeEmpty(navigation->navigateToForumV2UserProfile(thread_->ownerUserID()));
}

void KWForumThreadSummaryElementCell::configureTheme() {
  RZElementCell::configureTheme();
  auto theme = kwAppThemeOf(this);
  // The constructor makes all labels before it calls this method, so testing one of them stands
  // for the rest. Without a theme the colours stay as they are.
  if (!theme || !lblTitle_) return;
  const auto& common = *theme->common();
  lblTitle_->setTextColor(common.primaryTextColor());
  lblUsername_->setTextColor(common.primaryTextColor());
  lblCreatedOn_->setTextColor(common.primaryLighterTextColor());
  lblCreateTime_->setTextColor(common.primaryLighterTextColor());
  lblCommentCount_->setTextColor(common.primaryLighterTextColor());
  for (auto* v : {timeCommentSeparator_.get(), divider_.get(), gapDivider_.get()})
    v->setBackgroundColor(common.cellSeparatorColor());
  avatar_->layer()->setBorderColor(theme->avatar()->colorBorder());
  lblFollowCount_->setTextColor(common.primaryLighterTextColor());
  lblFollow_->setTextColor(common.primaryLighterTextColor());
  gap_->setBackgroundColor(common.tableGapColor());
}

// Each y position builds on the one above it, so a taller title pushes everything below it down.
void KWForumThreadSummaryElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const Rect b = contentView().bounds();
  const double W = b.width();
  const double px = KWTheme::pixel();
  const double titleW = std::max(0.0, W - 2 * kMargin);
  const double titleH = std::max(kMinTitleLine, lblTitle_->sizeThatFits(Size{titleW, 1e6}).height);
  lblTitle_->setFrame(Rect{kMargin, 8, titleW, titleH});
  const double rowY = 8 + titleH + 8;
  const double lineH = textHeight(*lblCreatedOn_);
  lblCreatedOn_->setFrame(Rect{kMargin, rowY, textWidth(*lblCreatedOn_), lineH});
  lblCreateTime_->setFrame(Rect{lblCreatedOn_->frame().maxX() + 5, rowY, textWidth(*lblCreateTime_), lineH});
  // The 9 point bar is centred on the date line: with a line of 15 it starts 3 points below rowY.
  timeCommentSeparator_->setFrame(Rect{lblCreateTime_->frame().maxX() + 10, rowY + (lineH - 9) / 2, px, 9});
  lblCommentCount_->setFrame(
      Rect{timeCommentSeparator_->frame().x() + 10, rowY, textWidth(*lblCommentCount_), lineH});
  const double dividerY = rowY + lineH + 16;
  divider_->setFrame(Rect{kMargin, dividerY, titleW, px});
  const double avatarY = dividerY + px + 17;
  avatar_->setFrame(Rect{kMargin, avatarY, kAvatar, kAvatar});
  // The button is placed before the author's details because they get the width that it leaves.
  const Size button = btnFollow_->sizeThatFits(Size{W, kAvatar});
  btnFollow_->setFrame(
      Rect{W - kMargin - button.width, avatarY + (kAvatar - button.height) / 2, button.width, button.height});
  const double containerX = kMargin + kAvatar + 11;
  // At width 375 with a button 80 wide, the button starts at 284 and the details at 58, which
  // leaves 284 - 11 - 58 = 215 points.
  const double containerW = std::max(0.0, btnFollow_->frame().x() - 11 - containerX);
  const double nameH = textHeight(*lblUsername_);
  const double countH = textHeight(*lblFollowCount_);
  const double containerH = nameH + 4 + countH;
  // Centres the name and count on the avatar; if they are taller than 36 together, they reach
  // beyond it equally above and below.
  userDetailContainer_->setFrame(
      Rect{containerX, avatarY + (kAvatar - containerH) / 2, containerW, containerH});
  lblUsername_->setFrame(Rect{0, 0, containerW, nameH});
  // The number gets its space first, and the word after it takes what remains, down to zero.
  const double countW = std::min(containerW, textWidth(*lblFollowCount_));
  lblFollowCount_->setFrame(Rect{0, nameH + 4, countW, countH});
  lblFollow_->setFrame(Rect{countW + 5, nameH + 4, std::max(0.0, containerW - countW - 5), countH});
  const double gapDividerY = avatarY + kAvatar + 17;
  gapDivider_->setFrame(Rect{0, gapDividerY, W, px});
  // Ends at the height that heightForWidth returns.
  gap_->setFrame(Rect{0, gapDividerY + px, W, 10});
}

KWForumThreadSummaryElement::KWForumThreadSummaryElement(
    KWForumThread thread, std::weak_ptr<KWForumThreadSummaryElementDelegate> delegate,
    std::weak_ptr<KWForumNavigation> navigation)
    : thread_(std::move(thread)), delegate_(std::move(delegate)), navigation_(std::move(navigation)) {
  // The row draws its own hairlines, so the element asks for no border.
  setBorderStyle(RZElementBorderStyleNone);
}

std::shared_ptr<RZElementCell> KWForumThreadSummaryElement::makeCell(
    const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWForumThreadSummaryElementCell>(platform::ui::TableViewCellStyle::Default,
                                                              reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWForumThreadSummaryElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  if (auto own = std::dynamic_pointer_cast<KWForumThreadSummaryElementCell>(cell)) {
    // The element is the cell's delegate, so it must itself be owned by a shared_ptr. The cell
    // keeps only a weak link, as does shownCell_ in the other direction.
    own->setDelegate(platform::sharedSelf(this));
    own->setNavigation(navigation_);
    own->setCommentCount(commentCount_);
    own->updateWithForumThread(thread_);
    shownCell_ = own;
  }
  return cell;
}

double KWForumThreadSummaryElement::requiredHeightForWidth(double width) {
  if (width <= 0) return 0;
  // Width alone is enough as a key because the thread never changes after construction. One size
  // is kept, so measuring at 375, then 200, then 375 again measures three times.
  if (cachedSize_.width != 0 && cachedSize_.width == width) return cachedSize_.height;
  auto navigation = navigation_.lock();
  const double height = KWForumThreadSummaryElementCell::heightForWidth(
      navigation ? navigation->context() : KWScreenContext(), thread_, width);
  cachedSize_ = Size{width, height};
  return height;
}

void KWForumThreadSummaryElement::followDidFail() {
  // The cell may have been reused for another thread since the tap; then it is left alone. The
  // delegate below hears of the failure either way.
  if (auto cell = shownCell_.lock(); cell && cell->thread() && *cell->thread() == thread_)
    cell->updateWithForumThread(thread_);
  if (auto d = delegate_.lock()) d->forumThreadSummaryFollowDidFail(*this);
}

void KWForumThreadSummaryElement::forumThreadSummaryElementCellRequireShowLoading(
    KWForumThreadSummaryElementCell&) {
  if (auto d = delegate_.lock()) d->forumThreadSummaryElementRequireShowLoading(*this);
}

void KWForumThreadSummaryElement::forumThreadSummaryElementCellRequireHideLoading(
    KWForumThreadSummaryElementCell&) {
  if (auto d = delegate_.lock()) d->forumThreadSummaryElementRequireHideLoading(*this);
}

void KWForumThreadSummaryElement::forumThreadSummaryElementCellDidTapFollow(
    KWForumThreadSummaryElementCell&) {
  if (auto d = delegate_.lock()) d->forumThreadSummaryDidTapFollow(*this);
}

std::shared_ptr<RZElement> KWForumThreadSummaryElement::newInstance() const {
  auto copy = std::make_shared<KWForumThreadSummaryElement>(thread_, delegate_, navigation_);
  // The constructor takes no comment count, so it is copied here; the cached size and the shown
  // cell are not carried over.
  copy->setCommentCount(commentCount_);
  return copy;
}

}  // namespace tolvan
