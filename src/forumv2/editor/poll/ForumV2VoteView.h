#pragma once
// The thread editor's poll panel: the options (2 to 6 rows of text or
// pictures, with an add row), multiple choice, the deadline (three days, one
// week, two weeks, one month) and the category, one above the other. It does
// no network work: the editor reads the poll from it (`voteData`), gives it a
// stored poll's parts and the forum's categories, and hears when its content
// or its height changed. A row's picture comes from the photo picker and the
// image editor (`ForumV2VoteImagePicking`, a port of the screen's context).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forumv2/ForumV2Attachment.h"
#include "forumv2/ForumV2Category.h"
#include "forumv2/editor/poll/ForumV2VoteOptionView.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Disposable.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class Button;
class GestureRecognizer;
class Label;
}  // namespace platform::ui

namespace tolvan {

class ForumV2NewOptionView;
class ForumV2VoteButton;
class ForumV2VoteSeperator;
class ForumV2VoteView;
class KWThemedSwitch;

class ForumV2VoteViewDelegate {
 public:
  virtual ~ForumV2VoteViewDelegate() = default;
  // The panel's height may have changed.
  virtual void voteViewNeedsLayout(ForumV2VoteView& /*view*/) {}
  // What the poll would send changed.
  virtual void voteViewDidChangeContent(ForumV2VoteView& /*view*/) {}
  // An option's text changed or began editing; `text` is that option's text.
  virtual void voteViewDidChangeContentTextTo(ForumV2VoteView& /*view*/, const std::string& /*text*/) {}
};

class ForumV2VoteView : public platform::ui::View, public KWThemeable, public ForumV2VoteOptionViewDelegate {
 public:
  static constexpr double kFontSize = 14;
  static constexpr double kSPadding = 10;
  static constexpr double kPadding = 12;
  static constexpr double kLRPadding = 15;
  static constexpr double kBtnPadding = 6;
  static constexpr double kCellHeight = 54;
  static constexpr double kHeaderHeight = 40;
  static constexpr double kButtonHeight = 30;
  static constexpr int64_t kDefaultValidPeriod = 259200;

  // Built, registered with the theme manager and themed, with two empty text rows.
  static std::shared_ptr<ForumV2VoteView> create(KWScreenContext context);
  explicit ForumV2VoteView(KWScreenContext context);
  std::string className() const override { return "ForumV2VoteView"; }

  void setDelegate(std::weak_ptr<ForumV2VoteViewDelegate> d) { delegate_ = std::move(d); }

  // --- The poll -----------------------------------------------------------------
  bool isOptionImageVisiable() const { return optionImageVisiable_; }
  // Picture options (true) or text options; the rows keep both their texts and pictures.
  void setOptionImageVisiable(bool visible);
  bool isMultipleChoiceEnabled() const { return multipleChoiceEnabled_; }
  void setMultipleChoiceEnabled(bool enabled);
  // Seconds. Setting selects the shortest deadline that is not shorter; the value is kept as given.
  int64_t validPeriod() const { return validPeriod_; }
  void setValidPeriod(int64_t seconds);
  // 0: no category. Setting an id no category has keeps the selection shown.
  uint32_t categoryID() const { return categoryID_; }
  void setCategoryID(uint32_t id);
  const std::vector<ForumV2CategoryItem>& categories() const { return categories_; }
  void setCategories(std::vector<ForumV2CategoryItem> categories);
  // The rows that may be sent, numbered 0, 1, ... in display order.
  std::vector<ForumV2VoteOption> voteOptions();
  // Rows for `options` (at least two, padded with blank ones; more than six shown whole).
  void setVoteOptions(const std::vector<ForumV2VoteOption>& options);
  ForumV2VoteData voteData();
  // Hides the options section for good (a poll whose options cannot change).
  void hideOptions();
  // The height the panel needs at its current width.
  double preferredHeight();

  // --- Actions ------------------------------------------------------------------
  void switchOptionType();
  void addOption();
  // `sender`: a row's delete button.
  void deleteOptionWithSender(const platform::ui::View* sender);
  // A tap on a row's picture: picker, image editor, the edited picture on the row.
  void selectImageForOptionWithTapGestureRecognizer(platform::ui::GestureRecognizer& recognizer);
  void switchIsMultipleChoiceEnabled();
  void setValidPeriodWithSender(const platform::ui::Button* sender);
  void setCategoryWithSender(const platform::ui::Button* sender);
  void voteOptionViewDidChangeImage(ForumV2VoteOptionView& row) override;
  void voteOptionViewDidChangeText(const std::string& text) override;

  void configureTheme() override;
  void layoutSubviews() override;

  // --- Parts (layout numbers are read from them) -----------------------------------
  const std::vector<std::shared_ptr<ForumV2VoteOptionView>>& optionsViews() const { return optionsViews_; }
  ForumV2NewOptionView& lastOption() const { return *lastOption_; }
  std::vector<std::shared_ptr<ForumV2VoteButton>> deadlineButtons() const;
  const std::vector<std::shared_ptr<ForumV2VoteButton>>& categoryBtns() const { return categoryBtns_; }
  double btnLRPadding() const { return btnLRPadding_; }
  double lblBeforeButtonWidth() const { return lblBeforeButtonWidth_; }
  platform::ui::View& optionsView() const { return *optionsView_; }
  platform::ui::View& multipleChoiceView() const { return *multipleChoiceView_; }
  platform::ui::View& deadlineView() const { return *deadlineView_; }
  platform::ui::View& categoryView() const { return *categoryView_; }
  platform::ui::Label& optionsTypeLbl() const { return *optionsTypeLbl_; }
  platform::ui::Button& switchOptionTypeBtn() const { return *switchOptionTypeBtn_; }
  KWThemedSwitch& multipleChoiceSwitch() const { return *multipleChoiceSwitch_; }
  ForumV2VoteSeperator& topSeperator() const { return *topSeperator_; }
  ForumV2VoteSeperator& midSeperator() const { return *midSeperator_; }
  platform::ui::View& mcDdlSeparator() const { return *mcDdlSeparator_; }
  platform::ui::View& ddlCatSeparator() const { return *ddlCatSeparator_; }

 private:
  void setupOptions();
  void setupMultipleChoice();
  void setupDeadline();
  void setupCategory();
  std::shared_ptr<ForumV2VoteOptionView> prepareRow();
  ForumV2VoteOptionView::Services rowServices() const;
  void layoutWithOptions();
  void layoutWithoutOptions();
  // Multiple choice, deadline and category from `y` down.
  void layoutWithoutOptionsFrom(double y);
  void layoutOptions();
  void layoutMultipleChoice();
  void layoutDeadline();
  void layoutCategory();
  // Places `buttons` after `label` in rows within `section`; returns the section's height.
  double flowButtons(platform::ui::View& section, platform::ui::Label& label,
                     const std::vector<std::shared_ptr<ForumV2VoteButton>>& buttons);
  void layoutBelow(platform::ui::View& section, double y, double height);
  void notifyNeedsLayout();
  void notifyContentChanged();

  KWScreenContext context_;
  std::weak_ptr<ForumV2VoteViewDelegate> delegate_;
  bool optionImageVisiable_ = false;
  bool multipleChoiceEnabled_ = false;
  uint32_t categoryID_ = 0;
  int64_t validPeriod_ = kDefaultValidPeriod;
  double btnLRPadding_ = 10;
  double lblBeforeButtonWidth_ = 0;
  const std::vector<int64_t> validPeriods_ = {3, 7, 14, 30};

  std::shared_ptr<ForumV2VoteSeperator> topSeperator_;
  std::shared_ptr<platform::ui::View> optionsView_;
  std::shared_ptr<platform::ui::Label> optionsTypeLbl_;
  std::shared_ptr<platform::ui::Button> switchOptionTypeBtn_;
  std::shared_ptr<platform::ui::View> optionsTypeLblSeparator_;
  std::shared_ptr<ForumV2NewOptionView> lastOption_;
  std::shared_ptr<ForumV2VoteSeperator> midSeperator_;
  std::shared_ptr<platform::ui::View> multipleChoiceView_;
  std::shared_ptr<platform::ui::Label> multipleChoiceLbl_;
  std::shared_ptr<KWThemedSwitch> multipleChoiceSwitch_;
  std::shared_ptr<platform::ui::View> mcDdlSeparator_;
  std::shared_ptr<platform::ui::View> deadlineView_;
  std::shared_ptr<platform::ui::Label> deadlineLbl_;
  std::shared_ptr<ForumV2VoteButton> threeDaysBtn_, oneWeekBtn_, twoWeeksBtn_, oneMonthBtn_;
  std::shared_ptr<platform::ui::View> ddlCatSeparator_;
  std::shared_ptr<platform::ui::View> categoryView_;
  std::shared_ptr<platform::ui::Label> categoryLbl_;
  std::vector<std::shared_ptr<ForumV2VoteButton>> categoryBtns_;
  std::vector<std::shared_ptr<ForumV2VoteOptionView>> optionsViews_;
  std::vector<ForumV2CategoryItem> categories_;

  // The last row deleted, whose button may still be sending its action.
  std::shared_ptr<ForumV2VoteOptionView> removedRow_;
  // The picture being picked for a row (a new tap replaces it).
  platform::Subscription pick_;
};

}  // namespace tolvan
