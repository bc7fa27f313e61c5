/*
 * Fills and lays out one thread row in two separate stages. showRow stores the row's values and
 * flags and sets texts, pictures and hidden states; layoutMyself later computes every frame from
 * that stored state, so the row has to be shown before it is laid out. updateThreadContent is only
 * an adapter that turns a KWForumThread into the neutral KWForumThreadRow. The avatar arrives
 * asynchronously and is checked against row_ on arrival, while configureTheme runs after each
 * showRow and repaints without disturbing a downloaded picture.
 */
#include "forum/screens/KWForumThreadView.h"

#include <algorithm>

#include "forum/KWForumManager.h"
#include "forum/KWForumRankIcons.h"
#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWRichTextView.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeForum.h"
#include "ui/theme/KWThemeManager.h"
#include "util/DateFormatting.h"
#include "util/ui/KWImageViewLoading.h"

namespace tolvan {

using platform::ui::ImageView;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::View;

namespace {

// Equal to kRowHeight, so the avatar fills the author row; the 21 used in layoutMyself is this 16
// plus a gap of 5.
constexpr double kAvatarSize = 16;
const platform::ui::Color kSpecialUserNameColor = platform::ui::Color::rgb255(0xeb, 0x37, 0x37);

// Template rendering discards the asset's own colours, which lets configureTheme colour the icon
// through its tint. A missing asset gives null, which imageWidth then measures as 0.
std::shared_ptr<platform::ui::Image> templateImage(const char* name) {
  auto image = platform::ui::ImageAssets::shared().named(name);
  return image ? image->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate) : nullptr;
}

double imageWidth(const ImageView& view) {
  return view.image() ? view.image()->size().width : 0;
}

std::shared_ptr<Label> smallLabel() {
  auto label = std::make_shared<Label>();
  label->setFont(KWTheme::fontOfSize(12));
  return label;
}

}  // namespace

// Registration needs the owning shared_ptr, which does not exist yet inside the constructor. A
// view made through the constructor alone gets its colours no earlier than its first showRow.
std::shared_ptr<KWForumThreadView> KWForumThreadView::create(KWScreenContext context) {
  auto view = std::make_shared<KWForumThreadView>(context);
  view->configureTheme();
  kwRegisterThemeable(context, view);
  return view;
}

KWForumThreadView::KWForumThreadView(KWScreenContext context) : context_(std::move(context)) {
  threadContentView_ = std::make_shared<KWRichTextView>();
  threadContentView_->setDisplayAsync(false);
  userContainer_ = std::make_shared<View>();
  avatar_ = std::make_shared<ImageView>();
  avatar_->setClipsToBounds(true);
  // Half of the 16-point side, 8, turns the square into a circle.
  avatar_->layer()->setCornerRadius(kAvatarSize / 2);
  avatar_->layer()->setBorderWidth(KWTheme::pixel());
  lblUsername_ = smallLabel();
  forumBadge_ = std::make_shared<ImageView>();
  forumBadge_->setContentMode(platform::ui::ContentMode::Center);
  iconSpecialUser_ = std::make_shared<ImageView>(platform::ui::ImageAssets::shared().named("forum_ic_admin"));
  iconSpecialUser_->setContentMode(platform::ui::ContentMode::Center);
  for (const auto& v :
       std::initializer_list<std::shared_ptr<View>>{avatar_, lblUsername_, forumBadge_, iconSpecialUser_})
    userContainer_->addSubview(v);
  usernameDivider_ = std::make_shared<View>();
  lblTime_ = smallLabel();
  viewCommentContainer_ = std::make_shared<View>();
  iconView_ = std::make_shared<ImageView>(templateImage("homepage_nac_ic_browse"));
  iconView_->setContentMode(platform::ui::ContentMode::Center);
  lblView_ = smallLabel();
  iconComment_ = std::make_shared<ImageView>(templateImage("homepage_nac_ic_comment"));
  iconComment_->setContentMode(platform::ui::ContentMode::Center);
  lblComment_ = smallLabel();
  for (const auto& v :
       std::initializer_list<std::shared_ptr<View>>{iconView_, lblView_, iconComment_, lblComment_})
    viewCommentContainer_->addSubview(v);
  for (const auto& v : std::initializer_list<std::shared_ptr<View>>{
           threadContentView_, userContainer_, usernameDivider_, lblTime_, viewCommentContainer_})
    addSubview(v);
  if (auto theme = kwAppThemeOf(context_)) avatar_->setImage(theme->avatar()->iconDefault());
}

KWForumThreadView::~KWForumThreadView() = default;

// An expired hub or an absent port yields an empty list, which showRow records as a count of 0, so
// no badge is drawn.
std::vector<std::shared_ptr<platform::ui::Image>> KWForumThreadView::rankIcons() const {
  auto hub = context_.lockHub();
  auto icons = hub ? hub->ports().find<KWForumRankIcons>() : nullptr;
  return icons ? icons->profileRankIcon() : std::vector<std::shared_ptr<platform::ui::Image>>{};
}

// Tests against the count stored by showRow, not a fresh list, so layout always agrees with the
// picture that was set. With 5 badges, ranks 1 to 5 pass and 6 fails; -1 converts to the largest
// uint64_t and fails too.
bool KWForumThreadView::showsBadge() const {
  const auto rank = static_cast<uint64_t>(forumUserTagID_);
  return rank >= 1 && rank <= rankIconCount_;
}

void KWForumThreadView::updateThreadContent(const KWForumThread& thread, const std::string& title,
                                            bool isSpecialUser, int64_t forumUserTagID, bool showUser,
                                            bool showViewComment) {
  threadContent_ = thread;
  KWForumThreadRow row;
  // A draft never carries the recommended label, whatever the thread itself says.
  row.recommended = !thread.draft() && thread.isRecommended();
  if (thread.attachments())
    for (const auto& a : *thread.attachments())
      row.hasPicture |= a.type == "image" || a.type == "local_image";
  row.hasVideo = thread.hasVideoAttachment();
  row.timeText = formattedDateTimeForForumList(thread.updateTime());
  // For a draft the address stays unset, so showRow skips loadAvatar and the theme's default
  // picture remains.
  if (!thread.draft()) row.avatar = thread.ownerAvatar();
  row.ownerName = thread.ownerUsername();
  row.viewText = std::to_string(thread.viewCount());
  row.commentText = std::to_string(thread.commentCount());
  showRow(row, title, isSpecialUser, forumUserTagID, showUser, showViewComment);
}

void KWForumThreadView::showRow(const KWForumThreadRow& row, const std::string& title, bool isSpecialUser,
                                int64_t forumUserTagID, bool showUser, bool showViewComment) {
  const std::string shownTitle = title.empty() ? kwPhraseOf(context_, "ky_untitled") : title;
  // Must come before loadAvatar, which reads the address from row_ and compares against it when
  // the picture arrives.
  row_ = row;
  isSpecialUser_ = isSpecialUser;
  forumUserTagID_ = forumUserTagID;
  showUser_ = showUser;
  showViewComment_ = showViewComment;

  auto hub = context_.lockHub();
  auto forum = hub ? hub->manager<KWForumManager>() : nullptr;
  const auto theme = kwAppThemeOf(context_);
  std::vector<std::shared_ptr<KWRichTextElement>> runs;
  // The label and its trailing space are added together or not at all, so a missing forum manager
  // or image leaves no stray indent before the title.
  if (row.recommended) {
    if (auto label = forum ? forum->imageForRecommendedText() : nullptr) {
      runs.push_back(KWRichTextElementEmoticon::initWithBundledImage(label));
      runs.push_back(std::make_shared<KWRichTextElementText>(" "));
    }
  }
  runs.push_back(std::make_shared<KWRichTextElementText>(shownTitle));
  // Each marker brings its own gap. A recommended row with a picture and a video becomes label,
  // space, title, gap, picture marker, gap, video marker; without a theme both markers and their
  // gaps are left out.
  if (row.hasPicture && theme) {
    runs.push_back(std::make_shared<KWRichTextElementText>(row.markerGap));
    runs.push_back(KWRichTextElementEmoticon::initWithBundledImage(theme->forum()->imgPicture()));
  }
  // One marker stands for both cases, so a row with a video and a link still gets a single
  // picture.
  if ((row.hasVideo || row.hasLink) && theme) {
    runs.push_back(std::make_shared<KWRichTextElementText>(row.markerGap));
    runs.push_back(KWRichTextElementEmoticon::initWithBundledImage(theme->forum()->imgVideo()));
  }
  threadContentElemArr_ = runs;

  lblTime_->setText(row.timeText);

  // Removes the previous row's picture; it stays empty when the author is not shown.
  avatar_->setImage(nullptr);
  if (showUser) {
    // Reset before loadAvatar, since a load that finishes at once would set the flag again and
    // configureTheme below has to see that.
    downloadedAvatar_ = false;
    if (theme) avatar_->setImage(theme->avatar()->iconDefault());
    if (row.avatar) loadAvatar();
    lblUsername_->setText(row.ownerName);
    iconSpecialUser_->setHidden(!isSpecialUser);
    const auto icons = rankIcons();
    // showsBadge reads this count, so it has to be stored before the test below.
    rankIconCount_ = icons.size();
    if (forumUserTagID != 0 && showsBadge()) {
      // Ranks start at 1 and the list at 0: rank 3 takes icons[2]. showsBadge has already bounded
      // the index.
      forumBadge_->setImage(icons[static_cast<size_t>(forumUserTagID - 1)]);
      forumBadge_->setHidden(false);
    } else {
      forumBadge_->setImage(nullptr);
      forumBadge_->setHidden(true);
    }
    userContainer_->setHidden(false);
    usernameDivider_->setHidden(false);
  } else {
    rankIconCount_ = 0;
    userContainer_->setHidden(true);
    usernameDivider_->setHidden(true);
  }

  if (showViewComment) {
    lblView_->setText(row.viewText);
    lblComment_->setText(row.commentText);
    viewCommentContainer_->setHidden(false);
  } else {
    viewCommentContainer_->setHidden(true);
  }
  // The name's colour depends on isSpecialUser_, so a reused row has to be repainted and not just
  // refilled.
  configureTheme();
}

// Requires row_.avatar to be set, which showRow checks first. An address that does not parse
// leaves the default picture in place.
void KWForumThreadView::loadAvatar() {
  const std::string address = *row_.avatar;
  auto url = platform::URL::parse(address);
  if (!url) return;
  // The pending load holds the view weakly, so a row discarded meanwhile is not kept alive by its
  // callback.
  auto weak = platform::weakSelf(this);
  auto placeholder = avatar_->image();
  kw_setImageWithURLPlaceholderImageCompleted(
      avatar_, url, placeholder,
      [weak, address](const std::shared_ptr<platform::ui::Image>& image,
                      const std::optional<platform::Error>&, platform::webimage::ImageCacheType,
                      const std::optional<platform::URL>&) {
        // A null image, as after a failed load, keeps the placeholder. The comparison also fails
        // when the new row has no address at all; a new row with the same address accepts the
        // picture, as it is the right one for both.
        auto self = weak.lock();
        // A picture for a thread the view no longer shows is dropped.
        if (!self || !image || self->row_.avatar != address) return;
        self->downloadedAvatar_ = true;
        self->avatar_->setImage(image);
      });
}

void KWForumThreadView::layoutSubviews() {
  KWTouchableOpacity::layoutSubviews();
  layoutMyself();
}

// Places the content from the top, then the counts from the right, then the author and time in
// what is left. At width 375, A is 351; with a content height of 20 the author row starts at 15 +
// 20 + 10 = 45, unless a subclass's band moves it down.
void KWForumThreadView::layoutMyself() {
  const double W = bounds().width();
  const double A = std::max(0.0, W - 2 * kMargin);
  const auto theme = kwAppThemeOf(context_);
  KWRichTextConfigItem config;
  config.maxWidth = A;
  config.edgeInsets = {};
  if (theme) config.textColor = theme->common()->primaryTextColor();
  config.textFont = KWTheme::fontOfSize(16);
  threadContentView_->updateElementArray(threadContentElemArr_, config);
  // Measured with the same elements and config as are drawn, otherwise the frame would not fit the
  // text.
  const double H = KWRichTextView::sizeForItem(threadContentElemArr_, false, config).height;
  threadContentView_->setFrame(Rect{kMargin, kTop, A, H});
  const double y = layoutBelowContent(kTop + H + kRowGap, A);

  double rest = A;
  // The counts are placed from the container's left, then the whole container is pushed right.
  // Widths 20, 12, 10 and 12 put the icons at 25 and 67 and give G = 79; with A = 351 the
  // container starts at 284 and 351 - 79 - 36 = 236 is left for the other side.
  if (showViewComment_) {
    const double viewW = lblView_->sizeThatFits({A, 1e6}).width;
    lblView_->setFrame(Rect{0, 0, viewW, kRowHeight});
    const double iconViewX = viewW + 5;
    iconView_->setFrame(Rect{iconViewX, 0, imageWidth(*iconView_), kRowHeight});
    const double commentX = iconView_->frame().maxX() + 15;
    const double commentW = lblComment_->sizeThatFits({A, 1e6}).width;
    lblComment_->setFrame(Rect{commentX, 0, commentW, kRowHeight});
    iconComment_->setFrame(Rect{lblComment_->frame().maxX() + 5, 0, imageWidth(*iconComment_), kRowHeight});
    const double G = iconComment_->frame().maxX();
    viewCommentContainer_->setFrame(Rect{kMargin + A - G, y, G, kRowHeight});
    rest = A - G - 36;
  }
  // The time claims its width before the name does, so in a narrow row the name is shortened
  // first.
  const double T =
      std::min(std::max(0.0, rest), lblTime_->sizeThatFits({std::max(0.0, rest), kRowHeight}).width);

  if (showUser_) {
    avatar_->setFrame(Rect{0, 0, kAvatarSize, kAvatarSize});
    rest -= 21;
    const bool badge = showsBadge();
    // The gaps taken off here, 3 before the badge and 5 or 2 before the special icon, must match
    // those used in the frames below, or the time would run into the counts.
    if (badge) rest -= imageWidth(*forumBadge_) + 3;
    if (isSpecialUser_) rest -= imageWidth(*iconSpecialUser_) + (badge ? 5 : 2);
    // The 10 covers the gaps of 5 on both sides of the divider. With 236 left, no icons and a time
    // 60 wide, the name may take 236 - 21 - 60 - 10 = 145 plus one pixel.
    const double L = std::max(0.0, rest - T - 10 + KWTheme::pixel());
    const double textW = lblUsername_->textRectForBounds(Rect{0, 0, L, kRowHeight}, 1).width();
    const double nameW = std::min(L, textW);
    lblUsername_->setFrame(Rect{21, 0, nameW, kRowHeight});
    const double nameRight = lblUsername_->frame().maxX();
    if (badge)
      forumBadge_->setFrame(Rect{nameRight + 3, 0, imageWidth(*forumBadge_), kRowHeight});
    else
      forumBadge_->setFrame(Rect{nameRight, 0, 0, kRowHeight});
    const double badgeRight = forumBadge_->frame().maxX();
    if (isSpecialUser_)
      iconSpecialUser_->setFrame(
          Rect{badgeRight + (badge ? 5 : 2), 0, imageWidth(*iconSpecialUser_), kRowHeight});
    else
      iconSpecialUser_->setFrame(Rect{badgeRight, 0, 0, kRowHeight});
    userContainer_->setFrame(Rect{kMargin, y, iconSpecialUser_->frame().maxX(), kRowHeight});
    usernameDivider_->setFrame(Rect{userContainer_->frame().maxX() + 5, y + 3, KWTheme::pixel(), 10});
    lblTime_->setFrame(Rect{usernameDivider_->frame().maxX() + 5, y, T, kRowHeight});
  } else {
    lblTime_->setFrame(Rect{kMargin, y, T, kRowHeight});
  }
}

// Does nothing without a theme, leaving the present colours. The name of a special user has a
// fixed colour that no theme changes.
void KWForumThreadView::configureTheme() {
  const auto theme = kwAppThemeOf(context_);
  if (!theme) return;
  const auto& common = *theme->common();
  const auto& forum = *theme->forum();
  setBackgroundColor(common.bgColor());
  lblUsername_->setTextColor(isSpecialUser_ ? kSpecialUserNameColor : forum.primaryLighterTextColor());
  avatar_->layer()->setBorderColor(theme->avatar()->colorBorder());
  lblTime_->setTextColor(forum.primaryLighterTextColor());
  lblView_->setTextColor(forum.primaryLighterTextColor());
  lblComment_->setTextColor(forum.primaryLighterTextColor());
  usernameDivider_->setBackgroundColor(common.cellSeparatorColor());
  iconView_->setTintColor(forum.colorViewCommentIconTint());
  iconComment_->setTintColor(forum.colorViewCommentIconTint());
  // A downloaded picture stays; the placeholder follows the theme.
  if (showUser_ && !downloadedAvatar_) avatar_->setImage(theme->avatar()->iconDefault());
}

}  // namespace tolvan
