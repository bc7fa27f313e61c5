#include "comments/screens/KWCommentElement.h"

#include "comments/KWComment.h"
#include "comments/screens/KWCommentRendering.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeComment.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWScale.h"

namespace tolvan {

using platform::ui::Rect;

std::shared_ptr<KWCommentElement> KWCommentElement::create() {
  return std::make_shared<KWCommentElement>();
}

std::shared_ptr<KWCommentElement> KWCommentElement::initWithTextExpanded() {
  auto element = std::make_shared<KWCommentElement>();
  element->needsExpanded = true;
  // A new row has no hub yet: the app's theme manager.
  kwRegisterThemeable(KWScreenContext::of(element->environment.hub), element);
  return element;
}

std::shared_ptr<RZElementCell> KWCommentElement::makeCell(const std::string& reuseIdentifier) const {
  auto cell =
      RZElementCell::make<KWCommentElementCell>(platform::ui::TableViewCellStyle::Default, reuseIdentifier);
  cell->wireActions();
  return cell;
}

KWCommentElementCell& KWCommentElement::sizingCell() {
  static auto cell = [] {
    auto made = RZElementCell::make<KWCommentElementCell>(platform::ui::TableViewCellStyle::Default, "");
    made->wireActions();
    return made;
  }();
  return *cell;
}

KWCommentContentStyle KWCommentElement::contentStyle() const {
  KWCommentContentStyle style;
  const auto theme = kwAppThemeOf(KWScreenContext::of(environment.hub));
  style.defaultAttributes = KWCommentElementCell::defaultAttributes(theme.get());
  style.font = style.defaultAttributes.font;
  if (theme) {
    style.linkColor = theme->comment()->colorLink();
    style.usernameColor = theme->comment()->colorCommentUsername();
  }
  return style;
}

std::function<void(uint64_t)> KWCommentElement::userTapHandler() {
  std::weak_ptr<KWCommentElement> weak = platform::weakSelf(this);
  return [weak](uint64_t userID) {
    auto self = weak.lock();
    if (!self) return;
    if (auto d = self->delegate.lock()) d->commentElementDidTapUsername(*self, userID);
  };
}

void KWCommentElement::dropRenderingsOfOtherContent() {
  if (renderedFor_.lock() == commentContent) return;
  cachedParserResult_.reset();
  topReplyCachedResultArr_.clear();
  renderedFor_ = commentContent;
}

void KWCommentElement::setupAttributedStringForCell(KWCommentElementCell& cell) {
  if (!commentContent) return;
  dropRenderingsOfOtherContent();
  if (!cachedParserResult_)
    cachedParserResult_ = kwRenderCommentContent(*commentContent, false, contentStyle(), userTapHandler());
  kwApplyCommentRendering(
      cell.messageLabel(), *cachedParserResult_, commentContent->message,
      KWCommentElementCell::defaultAttributes(kwAppThemeOf(KWScreenContext::of(environment.hub)).get()));
}

void KWCommentElement::prepare(KWCommentElementCell& cell) {
  cell.delegate = platform::sharedSelf(this);
  cell.environment = environment;
  cell.setOriginalURL(originalURL);
  cell.setIsAdmin(isAdmin);
  cell.hideReply = hideReply;
  cell.showTopComments = showTopComments;
  setupAttributedStringForCell(cell);
  cell.avatarPlaceholder = avatarPlaceholder;
  cell.setCommentContent(commentContent);
}

std::shared_ptr<platform::ui::TableViewCell> KWCommentElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  if (auto* own = dynamic_cast<KWCommentElementCell*>(cell.get())) {
    prepare(*own);
    own->setParams(sizingParams_);
  }
  return cell;
}

double KWCommentElement::requiredHeightForWidth(double width) {
  if (width == 0) return 1;
  if (!commentContent) return 1;
  if (width == myWidth_ && calculatedMessage_ == commentContent->message &&
      sizingParams_.isExpanded() == needsExpanded && myHeight_ > 0)
    return myHeight_;
  auto& cell = sizingCell();
  cell.delegate = platform::sharedSelf(this);
  cell.environment = environment;
  cell.showTopComments = showTopComments;
  cell.hideReply = hideReply;
  cell.setIsAdmin(isAdmin);
  cell.setOriginalURL(originalURL);
  cell.setFrame(Rect{0, 0, width, 1e5});
  cell.contentView().setFrame(Rect{0, 0, width, 1e5});
  setupAttributedStringForCell(cell);
  cell.setCommentContent(commentContent);

  bool readMore = false;
  if (!needsExpanded) {
    const double w = width - (KWScale::scaleCGFloatWidth375(36) + 24 + KWScale::scaleCGFloatWidth375(10));
    auto& label = cell.messageLabel();
    const double full = label.textRectForBounds(Rect{0, 0, w, 1e6}, 0).height();
    const double two = label.textRectForBounds(Rect{0, 0, w, 1e6}, 2).height();
    readMore = full > two;
  }
  sizingParams_ = KWCommentSizingParams(readMore, needsExpanded);
  cell.setParams(sizingParams_);
  cell.layoutMyself();

  const auto* comment = dynamic_cast<const KWComment*>(commentContent.get());
  double height = 0;
  if (showTopComments && comment && !comment->topReplyComments.empty())
    height = cell.topReplyContainer().frame().maxY() + 16;
  else if (originalURL)
    height = cell.btnSeeOriginal().frame().maxY();
  else
    height = cell.timeLabel().frame().maxY() + 16;
  cell.delegate.reset();
  myWidth_ = width;
  myHeight_ = height;
  calculatedMessage_ = commentContent->message;
  return height;
}

void KWCommentElement::configureTheme() {
  cachedParserResult_.reset();
  topReplyCachedResultArr_.clear();
}

void KWCommentElement::commentElementCellDidTapExpand(KWCommentElementCell&) {
  needsExpanded = true;
  if (auto d = delegate.lock()) d->commentElementDidTapExpand(*this);
}

void KWCommentElement::commentElementCellDidTapBan(KWCommentElementCell&) {
  if (auto d = delegate.lock()) d->commentElementDidTapBan(*this);
}

void KWCommentElement::commentElementCellDidTapDelete(KWCommentElementCell&) {
  if (auto d = delegate.lock()) d->commentElementDidTapDelete(*this);
}

void KWCommentElement::commentElementCellDidTapLike(KWCommentElementCell&) {
  if (auto d = delegate.lock()) d->commentElementDidTapLike(*this);
}

void KWCommentElement::commentElementCellDidTapUsername(KWCommentElementCell&, uint64_t userID) {
  if (auto d = delegate.lock()) d->commentElementDidTapUsername(*this, userID);
}

void KWCommentElement::commentElementCellDidTapAvatar(KWCommentElementCell&) {
  if (auto d = delegate.lock()) d->commentElementDidTapAvatar(*this);
}

std::vector<std::shared_ptr<platform::ui::Label>> KWCommentElement::commentElementCellRequireTopReplyArr(
    KWCommentElementCell&, std::vector<std::shared_ptr<platform::ui::Label>>& reusablePool) {
  std::vector<std::shared_ptr<platform::ui::Label>> labels;
  auto* comment = dynamic_cast<KWComment*>(commentContent.get());
  if (!comment) return labels;
  dropRenderingsOfOtherContent();
  const auto style = contentStyle();
  const auto attributes = style.defaultAttributes;
  std::vector<std::optional<KWCommentTemplateParserResult>> results;
  for (size_t i = 0; i < comment->topReplyComments.size(); ++i) {
    std::shared_ptr<platform::ui::Label> label;
    if (!reusablePool.empty()) {
      label = reusablePool.back();
      reusablePool.pop_back();
    } else {
      label = std::make_shared<platform::ui::Label>();
      label->setBackgroundColor(platform::Color::clear());
      label->setTextAlignment(platform::ui::TextAlignment::Left);
      label->setNumberOfLines(2);
    }
    if (attributes.font) label->setFont(*attributes.font);
    if (attributes.foregroundColor) label->setTextColor(*attributes.foregroundColor);
    std::optional<KWCommentTemplateParserResult> result;
    if (i < topReplyCachedResultArr_.size())
      result = topReplyCachedResultArr_[i];
    else
      result = kwRenderCommentContent(*comment->topReplyComments[i], true, style, userTapHandler());
    kwApplyCommentRendering(*label, result, comment->topReplyComments[i]->message, attributes);
    labels.push_back(label);
    results.push_back(std::move(result));
  }
  topReplyCachedResultArr_ = std::move(results);
  return labels;
}

}  // namespace tolvan
