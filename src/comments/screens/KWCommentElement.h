#pragma once
// The row of one comment or reply. The list datasource sets its content and
// options; the row configures its cell, renders the content once (kept
// between configurations, dropped on a theme change) and measures itself on
// one shared sizing cell, keeping the height for the width, text and
// expansion it was measured with. Taps of its cell reach the datasource
// through KWCommentElementDelegate.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comments/KWCommentContent.h"
#include "comments/KWCommentSizingParams.h"
#include "comments/KWCommentTemplateParser.h"
#include "comments/screens/KWCommentElementCell.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementDynamicHeight.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWCommentElement;

class KWCommentElementDelegate {
 public:
  virtual ~KWCommentElementDelegate() = default;
  virtual void commentElementDidTapExpand(KWCommentElement&) {}
  virtual void commentElementDidTapDelete(KWCommentElement&) {}
  virtual void commentElementDidTapLike(KWCommentElement&) {}
  virtual void commentElementDidTapAvatar(KWCommentElement&) {}
  virtual void commentElementDidTapBan(KWCommentElement&) {}
  virtual void commentElementDidTapUsername(KWCommentElement&, uint64_t /*userID*/) {}
};

class KWCommentElement : public RZElement,
                         public KWCommentElementCellDelegate,
                         public RZElementDynamicHeight,
                         public KWThemeable {
 public:
  // A row that folds long text.
  static std::shared_ptr<KWCommentElement> create();
  // A row that shows its whole text (the reply screen's root comment).
  static std::shared_ptr<KWCommentElement> initWithTextExpanded();

  std::string className() const override { return "KWCommentElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double width) override;
  void configureTheme() override;

  // The one cell that only measures, shared by every comment row.
  static KWCommentElementCell& sizingCell();
  // Renders the content into the cell's message label, keeping the rendering.
  void setupAttributedStringForCell(KWCommentElementCell& cell);

  std::shared_ptr<KWCommentContent> commentContent;
  std::weak_ptr<KWCommentElementDelegate> delegate;
  KWCommentRowEnvironment environment;
  bool isAdmin = false;
  bool hideReply = false;
  bool showTopComments = false;
  std::shared_ptr<platform::ui::Image> avatarPlaceholder;
  std::optional<std::string> originalURL;
  bool needsExpanded = false;

  const KWCommentSizingParams& sizingParams() const { return sizingParams_; }
  double myWidth() const { return myWidth_; }
  double myHeight() const { return myHeight_; }

  // --- the cell's delegate ---
  void commentElementCellDidTapExpand(KWCommentElementCell& cell) override;
  void commentElementCellDidTapBan(KWCommentElementCell& cell) override;
  void commentElementCellDidTapDelete(KWCommentElementCell& cell) override;
  void commentElementCellDidTapLike(KWCommentElementCell& cell) override;
  std::vector<std::shared_ptr<platform::ui::Label>> commentElementCellRequireTopReplyArr(
      KWCommentElementCell& cell, std::vector<std::shared_ptr<platform::ui::Label>>& reusablePool) override;
  void commentElementCellDidTapUsername(KWCommentElementCell& cell, uint64_t userID) override;
  void commentElementCellDidTapAvatar(KWCommentElementCell& cell) override;

 private:
  KWCommentContentStyle contentStyle() const;
  std::function<void(uint64_t)> userTapHandler();
  void prepare(KWCommentElementCell& cell);
  // Renderings belong to one content object: a new one (an update) renders afresh.
  void dropRenderingsOfOtherContent();

  KWCommentSizingParams sizingParams_{false, false};
  double myWidth_ = 0;
  double myHeight_ = 0;
  std::string calculatedMessage_;
  std::optional<std::optional<KWCommentTemplateParserResult>> cachedParserResult_;
  std::vector<std::optional<KWCommentTemplateParserResult>> topReplyCachedResultArr_;
  std::weak_ptr<KWCommentContent> renderedFor_;
};

}  // namespace tolvan
