/*
 * Shows a forum topic as a table card with a picture, a ribbon, a title and one comment line that
 * rolls through the comments. The element keeps the topic, hands it to the table's cell and
 * measures its height through one shared off-screen cell. In the cell, two stacked labels trade
 * places on each roll: the visible one slides out while the other, already holding the next
 * comment, slides in. The timer behind this starts only for a cell in a window with at least two
 * comments, and it is stopped when the cell leaves the window, is reused, gets another topic or is
 * destroyed.
 */
#include "forum/screens/KWForumTopicElement.h"

#include "platform/foundation/WeakSelf.h"
#include "ui/KWScreenLooks.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Timer.h"
#include "platform/foundation/URL.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeForum.h"
#include "ui/theme/KWThemeManager.h"
#include "util/ui/KWImageViewLoading.h"

namespace tolvan {

using platform::ui::AffineTransform;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::Size;

namespace {

// Keeps both ends of the ribbon unstretched and widens only its middle. An image 40 wide has caps
// of 20 and 19, leaving one point to stretch; one 41 wide has the same caps and leaves two.
std::shared_ptr<platform::ui::Image> ribbonImage() {
  auto image = platform::ui::ImageAssets::shared().named("forum_img_topicbar");
  if (!image) return nullptr;
  const double w = std::floor(image->size().width / 2);
  return image->resizableWithCapInsets({0, w, 0, w - 1}, platform::ui::ImageResizingMode::Stretch);
}

Size ribbonSize() {
  auto image = platform::ui::ImageAssets::shared().named("forum_img_topicbar");
  return image ? image->size() : Size{};
}

std::shared_ptr<Label> oneLineLabel(const platform::ui::Font& font) {
  auto label = std::make_shared<Label>();
  label->setFont(font);
  label->setNumberOfLines(1);
  label->setTextAlignment(platform::ui::TextAlignment::Center);
  return label;
}

// Measured with practically unlimited width, so the text cannot be shortened or wrapped and the
// result is that of its natural lines.
double lineHeight(const Label& label) {
  return label.sizeThatFits({1e6, 1e6}).height;
}

}  // namespace

KWForumTopicElementCell::KWForumTopicElementCell(platform::ui::TableViewCellStyle style,
                                                 const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier) {
  contentView().setClipsToBounds(true);
  bgrView_ = std::make_shared<platform::ui::View>();
  bgrView_->setBackgroundColor(platform::ui::Color::clear());
  contentView().addSubview(bgrView_);
  bgrImageView_ = std::make_shared<platform::ui::ImageView>();
  bgrImageView_->layer()->setCornerRadius(3);
  bgrImageView_->setClipsToBounds(true);
  bgrImageView_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  bgrView_->addSubview(bgrImageView_);
  headerView_ = std::make_shared<platform::ui::ImageView>(ribbonImage());
  // Added to bgrView_ and not to the picture view, because the ribbon rises above the card's top
  // edge and the picture view clips to its rounded bounds.
  bgrView_->addSubview(headerView_);
  headerContentView_ = std::make_shared<platform::ui::View>();
  headerView_->addSubview(headerContentView_);
  topicLb_ = oneLineLabel(KWTheme::boldFontOfSize(12));
  topicLb_->setText(kwPhraseOf(this, "ky_forum_topic_title"));
  headerContentView_->addSubview(topicLb_);
  divider_ = std::make_shared<platform::ui::View>();
  headerContentView_->addSubview(divider_);
  commentIcon_ = std::make_shared<platform::ui::ImageView>(
      platform::ui::ImageAssets::shared().named("forum_icn_topic_comment"));
  headerContentView_->addSubview(commentIcon_);
  commentCount_ = oneLineLabel(KWTheme::boldFontOfSize(12));
  commentCount_->setClipsToBounds(true);
  headerContentView_->addSubview(commentCount_);
  title_ = oneLineLabel(KWTheme::boldFontOfSize(16));
  bgrView_->addSubview(title_);
  commentBackground_ = oneLineLabel(KWTheme::fontOfSize(14));
  // The waiting label is invisible between rolls; only the animation gives it opacity.
  commentBackground_->setAlpha(0);
  bgrView_->addSubview(commentBackground_);
  commentForeground_ = oneLineLabel(KWTheme::fontOfSize(14));
  bgrView_->addSubview(commentForeground_);
  configureTheme();
}

KWForumTopicElementCell::~KWForumTopicElementCell() {
  stopTimer();
}

// Created on first use and then shared by every element that measures itself, so its contents are
// whatever topic was measured last. Callers must set their topic before reading a height.
KWForumTopicElementCell& KWForumTopicElementCell::sizingCell() {
  static auto cell =
      RZElementCell::make<KWForumTopicElementCell>(platform::ui::TableViewCellStyle::Default, "");
  return *cell;
}

// Missing parts count as empty: no username and the content "hi" give ": hi".
std::string KWForumTopicElementCell::commentText(const KWForumTopicComment& comment) {
  return comment.username.value_or("") + ": " + comment.content.value_or("");
}

// Puts the cell in its starting state: comment 0 visible, comment 1 waiting, index 0.
// rotateComment relies on that pairing. With a single comment the waiting label is empty and no
// timer starts.
void KWForumTopicElementCell::setTopic(const KWForumTopic& topic, bool shouldAnimateComment) {
  topic_ = topic;
  animate_ = shouldAnimateComment;
  // An earlier topic's picture and comments never stay on a reused card.
  bgrImageView_->setImage(nullptr);
  if (topic.imageURL) {
    if (auto url = platform::URL::parse(*topic.imageURL))
      kw_setImageWithURLPlaceholderImage(bgrImageView_, url, nullptr);
  }
  // Stopped before the texts and the index change, so the old topic's timer cannot go on with the
  // new comments.
  stopTimer();
  title_->setText(topic.title.value_or(""));
  commentCount_->setText(std::to_string(topic.commentCount));
  commentForeground_->setText(topic.commentArr.empty() ? "" : commentText(topic.commentArr[0]));
  commentBackground_->setText(topic.commentArr.size() < 2 ? "" : commentText(topic.commentArr[1]));
  foregroundCommentIndex_ = 0;
  // Outside a window the start is left to didMoveToWindow, which uses the stored animate_ and
  // topic_.
  if (topic.commentArr.size() >= 2 && shouldAnimateComment && window()) startTimer();
  setNeedsLayout();
}

void KWForumTopicElementCell::startTimer() {
  // Ends an earlier timer first, so a cell never has two running and rolls at double speed.
  stopTimer();
  auto self = platform::sharedSelf(this);
  // The timer refers to the cell weakly and so does not keep it alive. kRollInterval is in seconds
  // and is converted to whole milliseconds.
  commentTimer_ = platform::Timer::scheduledWeak<KWForumTopicElementCell>(
      self, std::chrono::milliseconds(static_cast<int64_t>(kRollInterval * 1000)), true,
      [](KWForumTopicElementCell& cell, platform::Timer&) { cell.rotateComment(); });
}

void KWForumTopicElementCell::stopTimer() {
  if (commentTimer_) commentTimer_->invalidate();
  // Clearing the pointer matters as well as invalidating, since didMoveToWindow takes a null timer
  // to mean that it may start one.
  commentTimer_.reset();
}

void KWForumTopicElementCell::didMoveToWindow() {
  RZElementCell::didMoveToWindow();
  if (!window()) {
    stopTimer();
  } else if (!commentTimer_ && animate_ && topic_ && topic_->commentArr.size() >= 2) {
    startTimer();
  }
}

void KWForumTopicElementCell::rotateComment() {
  // Under a hidden view (the portal keeps the pages of the tabs behind in
  // the window, hidden) nothing rolls where nobody sees it.
  for (const platform::ui::View* v = this; v; v = v->superview())
    if (v->isHidden() || v->alpha() < 0.01) return;
  if (!window()) return;
  const Rect f = commentForeground_->frame();
  const Rect area = bgrView_->bounds();
  // A roll is skipped while the visible comment has no size, as before the first layout, or does
  // not lie wholly inside the card. The timer keeps running, so the next tick tries again.
  if (f.width() <= 0 || f.height() <= 0 || f.x() < area.x() || f.y() < area.y() || f.maxX() > area.maxX() ||
      f.maxY() > area.maxY())
    return;
  if (!topic_ || topic_->commentArr.empty()) {
    stopTimer();
    return;
  }
  commentBackground_->setFrame(f);
  commentBackground_->setTransform(AffineTransform::translation(0, f.height() / 2));
  auto weak = platform::weakSelf(this);
  // Held in locals because the completion swaps the two members; the closures must go on meaning
  // the same two labels.
  auto incoming = commentBackground_;
  auto outgoing = commentForeground_;
  platform::ui::View::animate(
      kRollDuration,
      [&] {
        incoming->setTransform(AffineTransform::identity());
        incoming->setAlpha(1);
        outgoing->setTransform(AffineTransform::translation(0, -f.height() / 2));
        outgoing->setAlpha(0);
      },
      [weak, incoming, outgoing](bool) {
        auto self = weak.lock();
        if (!self) return;
        // From here the members name the labels by their new roles, and the label that just left
        // becomes the waiting one. The transforms are reset so that later frames are set on
        // untransformed views.
        self->commentForeground_ = incoming;
        self->commentBackground_ = outgoing;
        incoming->setTransform(AffineTransform::identity());
        outgoing->setTransform(AffineTransform::identity());
        incoming->setAlpha(1);
        outgoing->setAlpha(0);
        // The topic may have been replaced during the animation, and an empty list would make the
        // modulo below divide by zero.
        if (!self->topic_ || self->topic_->commentArr.empty()) {
          self->stopTimer();
          return;
        }
        const uint64_t n = self->topic_->commentArr.size();
        // The index follows the visible comment and the hidden label is loaded with the one after
        // it. With three comments, the first roll shows comment 1 and loads 2; the second shows 2
        // and loads (2 + 1) % 3 = 0, so the list wraps around.
        self->foregroundCommentIndex_ = (self->foregroundCommentIndex_ + 1) % n;
        outgoing->setText(commentText(self->topic_->commentArr[(self->foregroundCommentIndex_ + 1) % n]));
      });
}

// Ends a roll in progress as well as the timer, so a reused cell does not carry on moving;
// setTopic starts a new timer if needed.
void KWForumTopicElementCell::prepareForReuse() {
  RZElementCell::prepareForReuse();
  layer()->removeAllAnimations();
  commentForeground_->layer()->removeAllAnimations();
  commentBackground_->layer()->removeAllAnimations();
  stopTimer();
}

void KWForumTopicElementCell::configureTheme() {
  RZElementCell::configureTheme();
  auto theme = kwAppThemeOf(this);
  if (!theme) return;
  const auto& common = *theme->common();
  contentView().setBackgroundColor(common.bgColor());
  bgrImageView_->setBackgroundColor(common.placeHolderColor());
  topicLb_->setTextColor(common.whiteColor());
  commentCount_->setTextColor(common.whiteColor());
  title_->setTextColor(common.whiteColor());
  // Both labels get the same colour, since either may be the visible one.
  commentForeground_->setTextColor(theme->forum()->commentColor());
  commentBackground_->setTextColor(theme->forum()->commentColor());
  divider_->setBackgroundColor(theme->forum()->topicDeviderColor());
}

// The width does not matter because each text keeps to one line. 0.873 is the part of the ribbon
// below the card's top, 1 - 0.127. With a ribbon of 30 and lines of 20 and 17 this is 26.19 + 4 +
// 20 + 5 + 17 + 19 = 91.19 plus both insets. The 4 and 5 repeat the gaps in layoutSubviews and
// must change together with them.
double KWForumTopicElementCell::fittingHeightForWidth(double /*width*/) const {
  const double h = ribbonSize().height;
  return kInset + 0.873 * h + 4 + lineHeight(*title_) + 5 + lineHeight(*commentForeground_) + 19 + kInset;
}

void KWForumTopicElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const Rect content = contentView().bounds();
  bgrView_->setFrame(Rect{kInset, kInset, std::max(0.0, content.width() - 2 * kInset),
                          std::max(0.0, content.height() - 2 * kInset)});
  const Rect card = bgrView_->bounds();
  bgrImageView_->setFrame(card);
  // The ribbon overlaps the card's top edge by 0.127 of its height; its
  // width follows its content between the image's side parts.
  const Size ribbon = ribbonSize();
  // Multiplied in single precision and then widened, so the value can differ slightly from the
  // same product in double.
  const double side = static_cast<double>(static_cast<float>(0.392) * static_cast<float>(ribbon.width));
  const double topicW = topicLb_->sizeThatFits({1e6, 1e6}).width;
  const double countW = commentCount_->sizeThatFits({1e6, 1e6}).width;
  const Size iconSize = commentIcon_->image() ? commentIcon_->image()->size() : Size{};
  // The gaps 7, 7 and 4 return in the frames below; if the two disagree, the content no longer
  // fits its container. A title of 30, an icon of 12 and a count of 10 give 70 plus one pixel.
  const double innerW = topicW + 7 + KWTheme::pixel() + 7 + iconSize.width + 4 + countW;
  const double headerW = innerW + 2 * side;
  const double headerY = -0.127 * ribbon.height;
  headerView_->setFrame(Rect{(card.width() - headerW) / 2, headerY, headerW, ribbon.height});
  // Leaves 2 points above the content and 6 below: a ribbon 30 high has a content area of 22, from
  // 2 to 24.
  const double innerH = std::max(0.0, ribbon.height - 2 - 6);
  headerContentView_->setFrame(Rect{side, 2, innerW, innerH});
  topicLb_->setFrame(Rect{0, 0, topicW, innerH});
  const double countH = lineHeight(*commentCount_);
  const double dividerH = std::max(0.0, countH - 4);
  divider_->setFrame(Rect{topicW + 7, (innerH - dividerH) / 2, KWTheme::pixel(), dividerH});
  commentIcon_->setFrame(
      Rect{divider_->frame().maxX() + 7, (innerH - iconSize.height) / 2, iconSize.width, iconSize.height});
  commentCount_->setFrame(Rect{commentIcon_->frame().maxX() + 4, 0, countW, innerH});
  const double textW = std::max(0.0, card.width() - 24);
  // Since headerY is negative, this is the ribbon's visible lower edge plus 4; for a ribbon of 30
  // that is 26.19 + 4 = 30.19.
  const double titleY = headerY + ribbon.height + 4;
  title_->setFrame(Rect{12, titleY, textW, lineHeight(*title_)});
  const double commentH = lineHeight(*commentForeground_);
  // The waiting label gets no frame here; rotateComment copies this one to it just before each
  // roll.
  commentForeground_->setFrame(Rect{12, title_->frame().maxY() + 5, textW, commentH});
}

KWForumTopicElement::KWForumTopicElement(KWForumTopic topic) : topic_(std::move(topic)) {
  setBorderStyle(RZElementBorderStyleBoth);
}

std::shared_ptr<RZElementCell> KWForumTopicElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWForumTopicElementCell>(platform::ui::TableViewCellStyle::Default,
                                                      reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWForumTopicElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  // The base method returns a general cell, so the cast makes sure that only this element's own
  // kind is given the topic.
  if (auto* own = dynamic_cast<KWForumTopicElementCell*>(cell.get())) own->setTopic(topic_, true);
  return cell;
}

// Remembers the height for the last width only, so a change of width measures again. A width of
// zero or less gives 0 and leaves the cache alone.
double KWForumTopicElement::requiredHeightForWidth(double width) {
  if (width <= 0) return 0;
  if (cachedSize_.width != 0 && cachedSize_.height != 0 && cachedSize_.width == width)
    return cachedSize_.height;
  auto& cell = KWForumTopicElementCell::sizingCell();
  // Filled without animation, as this cell is used only for measuring, and filled first because
  // the height is read from its labels.
  cell.setTopic(topic_, false);
  const double height = cell.fittingHeightForWidth(width);
  cachedSize_ = {width, height};
  return height;
}

}  // namespace tolvan
