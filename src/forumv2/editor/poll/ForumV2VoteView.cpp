/*
 * Lets the writer of a poll edit its options, multiple choice, deadline and category. voteData()
 * gathers the first three; the category is kept apart. Option rows live in optionsViews_, and
 * adding, deleting or replacing them also renews the delete buttons and the add row against the
 * minimum and maximum. Changes to options reach the delegate as changed content, changed text or a
 * need for layout. Layout runs from top to bottom, because each section starts where the one above
 * ends and the deadline settles the button gap that the category then uses.
 */
#include "forumv2/editor/poll/ForumV2VoteView.h"

#include <algorithm>
#include <limits>

#include "forumv2/ForumV2Error.h"
#include "forumv2/ForumV2Manager.h"
#include "forumv2/ForumV2ThreadConstants.h"
#include "forumv2/editor/poll/ForumV2NewOptionView.h"
#include "forumv2/editor/poll/ForumV2VoteButton.h"
#include "forumv2/editor/poll/ForumV2VoteImagePicking.h"
#include "forumv2/editor/poll/ForumV2VoteSeperator.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/webimage/WebImageManager.h"
#include "rx/ProducerBridge.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemedSwitch.h"
#include "ui/views/KWColorAdditions.h"
#include "util/ui/ImageLoading.h"

namespace tolvan {

using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::View;
using ImagePtr = std::shared_ptr<platform::ui::Image>;

namespace {

constexpr uint32_t kTouchUpInside = platform::ui::ControlEventTouchUpInside;

double fittingWidth(const View& view, double width, double height) {
  return view.sizeThatFits({width, height}).width;
}

// Uses the same font as sectionLabel(), so the width found here is the width such a label needs.
double forumV2VoteViewTextWidth(const std::string& text) {
  Label label;
  label.setFont(KWTheme::fontOfSize(ForumV2VoteView::kFontSize));
  label.setText(text);
  const double big = std::numeric_limits<double>::max();
  return label.sizeThatFits({big, big}).width;
}

// Sets no colour; configureTheme() does that for the section labels together.
std::shared_ptr<Label> sectionLabel(const KWScreenContext& context, const char* phrase) {
  auto label = std::make_shared<Label>();
  label->setText(kwPhraseOf(context, phrase));
  label->setFont(KWTheme::fontOfSize(ForumV2VoteView::kFontSize));
  return label;
}

// A producer that fails at once. The picking steps return it to stop the chain, so the later steps
// do not run.
rx::SignalProducer<ImagePtr> noImageSelected() {
  return rx::SignalProducer<ImagePtr>::error(ForumV2Error::invalidAttachment("No image selected").toError());
}

}  // namespace

std::shared_ptr<ForumV2VoteView> ForumV2VoteView::create(KWScreenContext context) {
  auto panel = std::make_shared<ForumV2VoteView>(std::move(context));
  // The set-up steps take shared and weak references to the panel, which exist only once
  // make_shared has returned. Theming comes last because it colours labels that these steps
  // create.
  panel->setupOptions();
  panel->setupMultipleChoice();
  panel->setupDeadline();
  panel->setupCategory();
  kwRegisterThemeable(panel->context_, panel);
  panel->configureTheme();
  return panel;
}

// Creates the fixed views and their order in the panel; texts, actions and the option rows follow
// in the set-up steps.
ForumV2VoteView::ForumV2VoteView(KWScreenContext context) : context_(std::move(context)) {
  topSeperator_ = ForumV2VoteSeperator::create();
  optionsView_ = std::make_shared<View>();
  optionsTypeLbl_ = std::make_shared<Label>();
  switchOptionTypeBtn_ = std::make_shared<platform::ui::Button>();
  optionsTypeLblSeparator_ = std::make_shared<View>();
  lastOption_ = ForumV2NewOptionView::create();
  midSeperator_ = ForumV2VoteSeperator::create();
  multipleChoiceView_ = std::make_shared<View>();
  multipleChoiceSwitch_ = KWThemedSwitch::create({});
  mcDdlSeparator_ = std::make_shared<View>();
  deadlineView_ = std::make_shared<View>();
  ddlCatSeparator_ = std::make_shared<View>();
  categoryView_ = std::make_shared<View>();
  addSubview(topSeperator_);
  addSubview(midSeperator_);
  addSubview(optionsView_);
  addSubview(multipleChoiceView_);
  addSubview(mcDdlSeparator_);
  addSubview(deadlineView_);
  addSubview(ddlCatSeparator_);
  addSubview(categoryView_);
}

ForumV2VoteOptionView::Services ForumV2VoteView::rowServices() const {
  ForumV2VoteOptionView::Services services;
  // Held weakly, because the rows keep this function for as long as they live and should not keep
  // the hub alive. If the hub has gone, no key is made and the option is sent without its picture.
  std::weak_ptr<KWClientStream> hub = context_.hub();
  services.saveAdhocImage = [hub](const ImagePtr& image) -> std::optional<ForumV2AdhocImageKey> {
    auto strong = hub.lock();
    auto manager = strong ? strong->manager<ForumV2Manager>() : nullptr;
    if (!manager || !image) return std::nullopt;
    return manager->makeAdhocImageKey(image);
  };
  services.loadImage = [](const std::string& url) -> rx::SignalProducer<ImagePtr> {
    auto parsed = platform::URL::parse(url);
    // An address that cannot be parsed gives a failing producer, so the row can start the result
    // in the same way in either case.
    if (!parsed) return rx::SignalProducer<ImagePtr>::error(imageLoadingError(ImageLoadingErrors::imageNil));
    return imageProducerForURL(platform::webimage::WebImageManager::shared(), *parsed);
  };
  return services;
}

// Makes a row wired to the panel but not yet in optionsViews_ or in the view tree; the caller does
// both. It takes the panel's present option type, so a row added in image mode shows its picture
// at once.
std::shared_ptr<ForumV2VoteOptionView> ForumV2VoteView::prepareRow() {
  auto row = ForumV2VoteOptionView::create(rowServices());
  auto self = platform::sharedSelf(this);
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  tap->addTarget<ForumV2VoteView>(self, [](ForumV2VoteView& panel, platform::ui::GestureRecognizer& g) {
    panel.selectImageForOptionWithTapGestureRecognizer(g);
  });
  row->imageView().addGestureRecognizer(tap);
  // This pointer is compared and asked for its superview in deleteOptionWithSender(). The action
  // belongs to the button itself, so the pointer is valid whenever the action runs.
  const View* sender = &row->btn();
  row->btn().addTarget(self, kTouchUpInside, [weak = platform::weakSelf(this), sender](auto&&...) {
    if (auto panel = weak.lock()) panel->deleteOptionWithSender(sender);
  });
  row->setImageVisiable(optionImageVisiable_);
  row->setDelegate(std::static_pointer_cast<ForumV2VoteOptionViewDelegate>(self));
  return row;
}

void ForumV2VoteView::setupOptions() {
  auto self = platform::sharedSelf(this);
  auto weak = platform::weakSelf(this);
  optionsTypeLbl_->setText(kwPhraseOf(context_, "ky_vote_text_option"));
  optionsTypeLbl_->setFont(KWTheme::fontOfSize(kFontSize));
  switchOptionTypeBtn_->titleLabel()->setFont(KWTheme::fontOfSize(kFontSize));
  switchOptionTypeBtn_->setTitle(kwPhraseOf(context_, "ky_vote_switch_to_image_option"));
  switchOptionTypeBtn_->setImageEdgeInsets({3, 0, 0, 5});
  switchOptionTypeBtn_->setTitleEdgeInsets({0, 5, 0, 0});
  switchOptionTypeBtn_->addTarget(self, kTouchUpInside, [weak](auto&&...) {
    if (auto panel = weak.lock()) panel->switchOptionType();
  });
  optionsView_->addSubview(optionsTypeLbl_);
  optionsView_->addSubview(switchOptionTypeBtn_);
  optionsView_->addSubview(optionsTypeLblSeparator_);
  // The panel starts with exactly the minimum number of rows. Their delete buttons stay in the
  // disabled look they begin with, which matches deleteOptionWithSender() refusing to go below the
  // minimum.
  for (uint32_t i = 0; i < threadConstantsVoteMinOptions; ++i) {
    auto row = prepareRow();
    row->applyVoteOption(ForumV2VoteOption{std::nullopt, i, std::nullopt});
    optionsViews_.push_back(row);
    optionsView_->addSubview(row);
  }
  lastOption_->btn()->addTarget(self, kTouchUpInside, [weak](auto&&...) {
    if (auto panel = weak.lock()) panel->addOption();
  });
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  tap->addTarget<ForumV2VoteView>(
      self, [](ForumV2VoteView& panel, platform::ui::GestureRecognizer&) { panel.addOption(); });
  // The prompt gets the same action as the icon, so a tap on either adds a row.
  lastOption_->lbl()->addGestureRecognizer(tap);
  optionsView_->addSubview(lastOption_);
}

void ForumV2VoteView::setupMultipleChoice() {
  multipleChoiceLbl_ = sectionLabel(context_, "ky_vote_support_multiple_choices");
  multipleChoiceSwitch_->setClipsToBounds(true);
  multipleChoiceSwitch_->setOn(false, false);
  // The switch flips itself on a tap and reports the change; the panel keeps
  // the flag and puts the switch to it.
  multipleChoiceSwitch_->addTarget(platform::sharedSelf(this), platform::ui::ControlEventValueChanged,
                                   [weak = platform::weakSelf(this)](auto&&...) {
                                     if (auto panel = weak.lock()) panel->switchIsMultipleChoiceEnabled();
                                   });
  multipleChoiceView_->addSubview(multipleChoiceLbl_);
  multipleChoiceView_->addSubview(multipleChoiceSwitch_);
}

void ForumV2VoteView::setupDeadline() {
  deadlineLbl_ = sectionLabel(context_, "ky_vote_deadline");
  // Keeps the larger of the two section labels' widths. Labels of 60 and 74 points both get 74, so
  // the buttons of both sections start at the same x. Both set-up steps must therefore run before
  // the first layout.
  lblBeforeButtonWidth_ = std::max(lblBeforeButtonWidth_, forumV2VoteViewTextWidth(deadlineLbl_->text()));
  deadlineView_->addSubview(deadlineLbl_);
  const char* titles[] = {"ky_vote_deadline_three_days", "ky_vote_deadline_one_week",
                          "ky_vote_deadline_two_weeks", "ky_vote_deadline_one_month"};
  // Titles and slots are paired by index. The order must also match deadlineButtons() and
  // validPeriods_, or a tap would store the period of another button.
  std::shared_ptr<ForumV2VoteButton>* slots[] = {&threeDaysBtn_, &oneWeekBtn_, &twoWeeksBtn_, &oneMonthBtn_};
  auto self = platform::sharedSelf(this);
  for (size_t i = 0; i < 4; ++i) {
    auto button = ForumV2VoteButton::create();
    button->setTitle(kwPhraseOf(context_, titles[i]));
    const platform::ui::Button* sender = button.get();
    button->addTarget(self, kTouchUpInside, [weak = platform::weakSelf(this), sender](auto&&...) {
      if (auto panel = weak.lock()) panel->setValidPeriodWithSender(sender);
    });
    deadlineView_->addSubview(button);
    *slots[i] = button;
  }
  threeDaysBtn_->setSelected(true);
}

void ForumV2VoteView::setupCategory() {
  categoryLbl_ = sectionLabel(context_, "ky_categories");
  lblBeforeButtonWidth_ = std::max(lblBeforeButtonWidth_, forumV2VoteViewTextWidth(categoryLbl_->text()));
  categoryView_->addSubview(categoryLbl_);
}

// The position in this list is the index into validPeriods_.
std::vector<std::shared_ptr<ForumV2VoteButton>> ForumV2VoteView::deadlineButtons() const {
  return {threeDaysBtn_, oneWeekBtn_, twoWeeksBtn_, oneMonthBtn_};
}

// --- The poll ---------------------------------------------------------------------

void ForumV2VoteView::setOptionImageVisiable(bool visible) {
  // The button names the type it would switch to, while the label names the type in use. Rows keep
  // both text and picture, but validity now follows the other rule: a row with text and no picture
  // drops out of voteOptions() in image mode and returns in text mode.
  optionImageVisiable_ = visible;
  switchOptionTypeBtn_->setTitle(
      kwPhraseOf(context_, visible ? "ky_vote_switch_to_text_option" : "ky_vote_switch_to_image_option"),
      platform::ui::ControlStateNormal);
  optionsTypeLbl_->setText(kwPhraseOf(context_, visible ? "ky_vote_image_option" : "ky_vote_text_option"));
  for (const auto& row : optionsViews_) row->setImageVisiable(visible);
  setNeedsLayout();
  layoutIfNeeded();
}

void ForumV2VoteView::setMultipleChoiceEnabled(bool enabled) {
  multipleChoiceEnabled_ = enabled;
  multipleChoiceSwitch_->setOn(enabled, false);
}

void ForumV2VoteView::setValidPeriod(int64_t seconds) {
  // The exact period is kept and only the button is approximate: it is the shortest one that
  // covers the period. 400000 seconds lies above 259200 and within 604800, so one week is selected
  // while validPeriod_ stays 400000. Zero selects three days, and anything above 1209600 one
  // month.
  validPeriod_ = seconds;
  for (const auto& button : deadlineButtons()) button->setSelected(false);
  if (seconds <= 259200) {
    threeDaysBtn_->setSelected(true);
  } else if (seconds <= 604800) {
    oneWeekBtn_->setSelected(true);
  } else if (seconds <= 1209600) {
    twoWeeksBtn_->setSelected(true);
  } else {
    oneMonthBtn_->setSelected(true);
  }
}

void ForumV2VoteView::setCategoryID(uint32_t id) {
  // Stored even when no such category is known yet, so the ID may be set before the list arrives;
  // setCategories() then selects the matching button. Until then the selection is left alone.
  categoryID_ = id;
  auto found = std::find_if(categories_.begin(), categories_.end(),
                            [id](const ForumV2CategoryItem& item) { return item.id == id; });
  if (found == categories_.end()) return;
  for (const auto& button : categoryBtns_) button->setSelected(false);
  // categories_ and categoryBtns_ run in parallel, so the position in one serves for the other.
  categoryBtns_[static_cast<size_t>(found - categories_.begin())]->setSelected(true);
}

void ForumV2VoteView::setCategories(std::vector<ForumV2CategoryItem> categories) {
  categories_ = std::move(categories);
  // The old buttons leave the view before the list lets go of them; clearing the list alone would
  // leave them on screen.
  for (const auto& button : categoryBtns_) button->removeFromSuperview();
  categoryBtns_.clear();
  auto self = platform::sharedSelf(this);
  for (const auto& item : categories_) {
    auto button = ForumV2VoteButton::create();
    button->setTitle(item.categoryDisplayName());
    // The chosen ID outlives the list, so a reload with the same category keeps it selected.
    button->setSelected(item.id == categoryID_);
    const platform::ui::Button* sender = button.get();
    button->addTarget(self, kTouchUpInside, [weak = platform::weakSelf(this), sender](auto&&...) {
      if (auto panel = weak.lock()) panel->setCategoryWithSender(sender);
    });
    categoryView_->addSubview(button);
    categoryBtns_.push_back(button);
  }
  // Places the new buttons at the section's present width. The changed height can move the panel's
  // lower edge, so the delegate is asked for a new layout too.
  layoutCategory();
  notifyNeedsLayout();
}

std::vector<ForumV2VoteOption> ForumV2VoteView::voteOptions() {
  std::vector<ForumV2VoteOption> options;
  // IDs count only the valid rows, so they have no gaps: with rows filled, empty, filled, the
  // result holds the first and third with IDs 0 and 1. The call is not const, since making an
  // option may save its picture.
  uint32_t next = 0;
  for (const auto& row : optionsViews_)
    if (row->isValid()) options.push_back(row->makeVoteOption(next++));
  return options;
}

void ForumV2VoteView::setVoteOptions(const std::vector<ForumV2VoteOption>& options) {
  // Replaces all rows. The stored option IDs are not kept, because voteOptions() numbers them
  // anew, and the option type is not read from the options either: rows follow
  // optionImageVisiable_, which is set separately.
  for (const auto& row : optionsViews_) row->removeFromSuperview();
  optionsViews_.clear();
  for (const auto& option : options) {
    auto row = prepareRow();
    row->applyVoteOption(option);
    optionsViews_.push_back(row);
  }
  // Fills up with blank rows to the minimum. One stored option with a minimum of two would give
  // one filled row and one blank row.
  while (optionsViews_.size() < threadConstantsVoteMinOptions) {
    auto row = prepareRow();
    row->applyVoteOption(
        ForumV2VoteOption{std::nullopt, static_cast<uint32_t>(optionsViews_.size()), std::nullopt});
    optionsViews_.push_back(row);
  }
  // Worked out after the filling up, from the final count, so all rows get the same delete state.
  const bool deletable = optionsViews_.size() > threadConstantsVoteMinOptions;
  for (const auto& row : optionsViews_) {
    optionsView_->addSubview(row);
    row->setDeleteEnabled(deletable);
  }
  lastOption_->setHidden(optionsViews_.size() >= threadConstantsVoteMaxOptions);
  layoutOptions();
  notifyNeedsLayout();
}

ForumV2VoteData ForumV2VoteView::voteData() {
  ForumV2VoteData data;
  data.options = voteOptions();
  data.multipleChoice = multipleChoiceEnabled_;
  data.validPeriod = validPeriod_;
  return data;
}

void ForumV2VoteView::hideOptions() {
  // The hidden flag is what layoutSubviews() and preferredHeight() test; the rows stay and
  // voteOptions() still reads them.
  optionsView_->setHidden(true);
  setNeedsLayout();
  notifyNeedsLayout();
}

// --- Actions ----------------------------------------------------------------------

void ForumV2VoteView::switchOptionType() {
  // The rows are laid out before the delegate hears of the change, so it finds the panel in its
  // new state.
  setOptionImageVisiable(!optionImageVisiable_);
  notifyContentChanged();
  notifyNeedsLayout();
}

void ForumV2VoteView::addOption() {
  // Guards the limit itself, although the add row is hidden at the maximum.
  if (optionsViews_.size() >= threadConstantsVoteMaxOptions) return;
  auto row = prepareRow();
  optionsViews_.push_back(row);
  optionsView_->addSubview(row);
  // Tested after the new row is in the list. Passing the minimum makes the older rows deletable as
  // well, so all of them are updated.
  if (optionsViews_.size() > threadConstantsVoteMinOptions)
    for (const auto& r : optionsViews_) r->setDeleteEnabled(true);
  // A hidden add row has a preferred height of 0, so it leaves no gap under the last option.
  if (optionsViews_.size() >= threadConstantsVoteMaxOptions) lastOption_->setHidden(true);
  setNeedsLayout();
  layoutIfNeeded();
  notifyContentChanged();
  notifyNeedsLayout();
}

void ForumV2VoteView::deleteOptionWithSender(const View* sender) {
  if (optionsViews_.size() <= threadConstantsVoteMinOptions || !sender) return;
  // A delete button is a direct child of its row, so its superview identifies the row. A sender
  // from elsewhere matches none, and nothing changes.
  const View* row = sender->superview();
  auto found = std::find_if(optionsViews_.begin(), optionsViews_.end(),
                            [row](const auto& r) { return r.get() == row; });
  if (found == optionsViews_.end()) return;
  // The sender's action is still running: the row is kept until the next delete.
  removedRow_ = *found;
  removedRow_->removeFromSuperview();
  optionsViews_.erase(found);
  // Back at the minimum, the remaining rows lose the enabled look together.
  if (optionsViews_.size() <= threadConstantsVoteMinOptions)
    for (const auto& r : optionsViews_) r->setDeleteEnabled(false);
  // Room for another option exists again, so the add row returns.
  if (optionsViews_.size() < threadConstantsVoteMaxOptions) lastOption_->setHidden(false);
  setNeedsLayout();
  layoutIfNeeded();
  notifyContentChanged();
  notifyNeedsLayout();
}

void ForumV2VoteView::selectImageForOptionWithTapGestureRecognizer(
    platform::ui::GestureRecognizer& recognizer) {
  // Works back from the tapped picture to its row. Anything else in either place gives null, and
  // the tap is ignored.
  auto* imageView = dynamic_cast<platform::ui::ImageView*>(recognizer.view());
  auto* row = imageView ? dynamic_cast<ForumV2VoteOptionView*>(imageView->superview()) : nullptr;
  if (!row) return;
  auto picking = context_.port<ForumV2VoteImagePicking>();
  if (!picking) return;
  KWCameraImageSelectOpts opts;
  opts.resourceType = 0;
  opts.limit = 1;
  // The chain is kept in pick_ after this call, so it holds the picking port weakly.
  std::weak_ptr<ForumV2VoteImagePicking> editor = picking;
  auto chain = rx::toProducer(picking->presentImageSelect(opts))
                   .flatMap(rx::FlattenStrategy::latest,
                            [](const std::vector<KWImageOrAsset>& picked) -> rx::SignalProducer<ImagePtr> {
                              // Cancelling gives no value, so this step does not run at all. An
                              // empty selection does reach it and fails the chain; as only values
                              // are handled below, the row stays as it was.
                              if (picked.empty()) return noImageSelected();
                              auto thumb = picked.front().highQualityThumb();
                              if (!thumb) return noImageSelected();
                              return *thumb;
                            })
                   .flatMap(rx::FlattenStrategy::latest,
                            [editor](const ImagePtr& image) -> rx::SignalProducer<ImagePtr> {
                              // The editor opens only once the thumbnail has arrived, and the port
                              // may have gone by then.
                              auto picking = editor.lock();
                              if (!image || !picking) return noImageSelected();
                              return rx::toProducer(picking->navigateToImageEditor(image));
                            });
  // Only a row still on the panel takes the picture.
  pick_ = chain.start({.value = [weak = platform::weakSelf(this), row](const ImagePtr& edited) {
    auto panel = weak.lock();
    if (!panel || !edited) return;
    for (const auto& r : panel->optionsViews_)
      if (r.get() == row) r->setImage(KWImageOrAsset::withImage(edited));
  }});
}

void ForumV2VoteView::switchIsMultipleChoiceEnabled() {
  // Flips the panel's own flag instead of reading the switch. The two agree because
  // setMultipleChoiceEnabled() sets both.
  multipleChoiceEnabled_ = !multipleChoiceEnabled_;
  multipleChoiceSwitch_->setOn(multipleChoiceEnabled_, false);
}

void ForumV2VoteView::setValidPeriodWithSender(const platform::ui::Button* sender) {
  // A tap on the chosen button does nothing, so one period always stays selected.
  if (sender && sender->isSelected()) return;
  const auto buttons = deadlineButtons();
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i].get() != sender) continue;
    for (const auto& b : buttons) b->setSelected(false);
    buttons[i]->setSelected(true);
    // The table counts days and the poll needs seconds: 7 days give 7 * 86400 = 604800, the same
    // bound at which setValidPeriod() selects one week.
    validPeriod_ = validPeriods_[i] * 86400;
    return;
  }
  // Reached when the sender is null or is none of the four buttons.
  validPeriod_ = kDefaultValidPeriod;
}

void ForumV2VoteView::setCategoryWithSender(const platform::ui::Button* sender) {
  // As with the deadline, tapping the chosen category does not clear it.
  if (sender && sender->isSelected()) return;
  for (size_t i = 0; i < categoryBtns_.size(); ++i) {
    if (categoryBtns_[i].get() != sender) continue;
    for (const auto& b : categoryBtns_) b->setSelected(false);
    categoryBtns_[i]->setSelected(true);
    categoryID_ = categories_[i].id;
    return;
  }
  // A sender that is not in the list leaves the poll with category ID 0.
  categoryID_ = 0;
}

void ForumV2VoteView::voteOptionViewDidChangeImage(ForumV2VoteOptionView&) {
  notifyContentChanged();
}

void ForumV2VoteView::voteOptionViewDidChangeText(const std::string& text) {
  if (auto d = delegate_.lock()) d->voteViewDidChangeContentTextTo(*this, text);
}

void ForumV2VoteView::notifyNeedsLayout() {
  if (auto d = delegate_.lock()) d->voteViewNeedsLayout(*this);
}

void ForumV2VoteView::notifyContentChanged() {
  if (auto d = delegate_.lock()) d->voteViewDidChangeContent(*this);
}

// --- Theme --------------------------------------------------------------------------

void ForumV2VoteView::configureTheme() {
  // Colours only what the panel itself owns. Option rows, choice buttons and bands are registered
  // on their own and follow a theme change by themselves.
  auto theme = kwThemesOf(this)->app();
  if (!theme) return;
  const auto& common = *theme->common();
  const bool light = kwThemesOf(this)->currentThemeType() == 1;
  // The cast gives the braced list one element type; without it the list mixes two pointer types
  // and does not compile.
  for (View* v : {static_cast<View*>(this), optionsView_.get(), multipleChoiceView_.get(),
                  deadlineView_.get(), categoryView_.get()})
    v->setBackgroundColor(common.bgColor());
  for (View* v : {mcDdlSeparator_.get(), ddlCatSeparator_.get(), optionsTypeLblSeparator_.get()})
    v->setBackgroundColor(common.cellSeparatorColor());
  switchOptionTypeBtn_->setTitleColor(common.primaryLighterTextColor(), platform::ui::ControlStateNormal);
  switchOptionTypeBtn_->setImage(
      platform::ui::ImageAssets::shared().named(light ? "article_voting_ic_arrow_switch"
                                                      : "article_voting_ic_arrow_switch_dark"),
      platform::ui::ControlStateNormal);
  const auto labelColor = light ? common.primaryTextColor() : colorFromNumber(0x85959C);
  for (Label* label :
       {optionsTypeLbl_.get(), multipleChoiceLbl_.get(), deadlineLbl_.get(), categoryLbl_.get()})
    if (label) label->setTextColor(labelColor);
}

// --- Layout ---------------------------------------------------------------------------

void ForumV2VoteView::layoutSubviews() {
  View::layoutSubviews();
  if (optionsView_->isHidden()) {
    layoutWithoutOptions();
  } else {
    layoutWithOptions();
  }
}

void ForumV2VoteView::layoutBelow(View& section, double y, double height) {
  // Moves a section under the one above at full width. Its contents are not touched, so each
  // section's own layout method must run as well.
  section.setFrame({0, y, bounds().width(), height});
}

void ForumV2VoteView::layoutWithOptions() {
  const double W = bounds().width(), S = ForumV2VoteSeperator::preferredHeight();
  topSeperator_->setFrame({0, 0, W, S});
  // Run first because it works out the section's height; the next line then moves the section
  // under the top band and keeps it at least one cell high.
  layoutOptions();
  layoutBelow(*optionsView_, S, std::max(optionsView_->frame().height(), kCellHeight));
  midSeperator_->setFrame({0, optionsView_->frame().maxY(), W, S});
  layoutWithoutOptionsFrom(midSeperator_->frame().maxY());
}

void ForumV2VoteView::layoutWithoutOptions() {
  const double W = bounds().width(), S = ForumV2VoteSeperator::preferredHeight();
  topSeperator_->setFrame({0, 0, W, S});
  layoutWithoutOptionsFrom(S);
}

void ForumV2VoteView::layoutWithoutOptionsFrom(double y) {
  const double W = bounds().width(), px = KWTheme::pixel();
  layoutBelow(*multipleChoiceView_, y, kCellHeight);
  layoutMultipleChoice();
  mcDdlSeparator_->setFrame({kPadding, multipleChoiceView_->frame().maxY(), W - 2 * kPadding, px});
  // Placed twice on purpose. This first call gives the section its width, which the button flow
  // reads; layoutDeadline() then finds the height, and the second call applies the minimum of one
  // cell. The category below goes through the same steps.
  layoutBelow(*deadlineView_, mcDdlSeparator_->frame().maxY(), deadlineView_->frame().height());
  layoutDeadline();
  layoutBelow(*deadlineView_, mcDdlSeparator_->frame().maxY(),
              std::max(deadlineView_->frame().height(), kCellHeight));
  ddlCatSeparator_->setFrame({kPadding, deadlineView_->frame().maxY(), W - 2 * kPadding, px});
  layoutBelow(*categoryView_, ddlCatSeparator_->frame().maxY(), categoryView_->frame().height());
  layoutCategory();
  layoutBelow(*categoryView_, ddlCatSeparator_->frame().maxY(),
              std::max(categoryView_->frame().height(), kCellHeight));
}

void ForumV2VoteView::layoutOptions() {
  // The section takes the panel's width before its parts are placed in it.
  const Rect old = optionsView_->frame();
  // Only width and height change here. The position is kept, so the method can also run alone, as
  // setVoteOptions() does.
  const double w = bounds().width();
  optionsView_->setFrame({old.minX(), old.minY(), w, old.height()});
  const double typeW = fittingWidth(*optionsTypeLbl_, w, 22);
  optionsTypeLbl_->setFrame({kPadding, kSPadding, typeW, 22});
  const double f = fittingWidth(*switchOptionTypeBtn_, w, 22);
  // Set from the right edge: with a measured width of 100 the button is 105 wide and ends kPadding
  // before the edge. The 5 extra points make room for the gap between its icon and title.
  switchOptionTypeBtn_->setFrame({w - (f + 5) - kPadding, kSPadding, f + 5, 22});
  optionsTypeLblSeparator_->setFrame({0, kHeaderHeight, w, KWTheme::pixel()});
  // Rows follow the header without gaps, so the row at index 2 starts at kHeaderHeight + 126. The
  // end of the last row gives the place of the add row, and the end of that gives the section's
  // height.
  double y = kHeaderHeight;
  for (const auto& row : optionsViews_) {
    row->setFrame({0, y, w, ForumV2VoteOptionView::preferredHeight()});
    y += ForumV2VoteOptionView::preferredHeight();
  }
  lastOption_->setFrame({0, y, w, lastOption_->preferredHeight()});
  optionsView_->setFrame({old.minX(), old.minY(), w, y + lastOption_->preferredHeight()});
}

void ForumV2VoteView::layoutMultipleChoice() {
  const double w = multipleChoiceView_->bounds().width();
  // Measured with no limit on width, so the phrase gets its full length.
  multipleChoiceLbl_->setFrame(
      {kPadding, kLRPadding, fittingWidth(*multipleChoiceLbl_, std::numeric_limits<double>::max(), 22), 22});
  multipleChoiceSwitch_->setFrame({w - kPadding - 51, kPadding, 51, 31});
}

// Sets the buttons in lines after the label, like words in a paragraph, and returns the height
// this needs. An empty list gives the height of one line. The section must have its width already.
double ForumV2VoteView::flowButtons(View& section, Label& label,
                                    const std::vector<std::shared_ptr<ForumV2VoteButton>>& buttons) {
  const double D = section.bounds().width();
  label.setFrame({kPadding, kLRPadding, lblBeforeButtonWidth_, 22});
  // Each new line starts here again, so wrapped buttons line up beside the label and not under it.
  const double x0 = label.frame().maxX() + btnLRPadding_;
  double x = x0, y = kPadding;
  for (const auto& button : buttons) {
    const double b = button->preferredWidth();
    // A button wider than the row keeps its line rather than leaving an empty one above it.
    if (D < x + b + kBtnPadding && x > x0) {
      // Say the width is 220, the start 80, the gap 10, the edge 10 and each button 60. Two fit,
      // as 150 + 60 + 10 is exactly 220; the third would need 290 and goes to the next line at 80.
      y += kPadding + kButtonHeight;
      x = x0;
    }
    button->setFrame({x, y, b, kButtonHeight});
    x += b + btnLRPadding_;
  }
  return y + kPadding + kButtonHeight;
}

void ForumV2VoteView::layoutDeadline() {
  const double D = deadlineView_->bounds().width();
  double sum = 0;
  for (const auto& button : deadlineButtons()) sum += button->preferredWidth();
  const double labelRight = kPadding + lblBeforeButtonWidth_;
  // Room left when all four buttons stand on one line. With 80 points free each gap becomes 20, if
  // that is more than the present gap. When it is negative the gap stays as it is and the buttons
  // wrap.
  const double free = D - labelRight - kLRPadding - kBtnPadding - sum;
  // Four gaps share the free room (after the label and between the buttons),
  // so a widened row still holds all four and ends kLRPadding from the edge.
  btnLRPadding_ = std::max(btnLRPadding_, free / 4);
  // The flow uses btnLRPadding_ as just set, and so does the category section, which is therefore
  // laid out after this one.
  const double h = flowButtons(*deadlineView_, *deadlineLbl_, deadlineButtons());
  const Rect f = deadlineView_->frame();
  deadlineView_->setFrame({f.minX(), f.minY(), bounds().width(), h});
}

void ForumV2VoteView::layoutCategory() {
  // Works out no gap of its own, so its buttons are spaced like those of the deadline.
  const double h = flowButtons(*categoryView_, *categoryLbl_, categoryBtns_);
  const Rect f = categoryView_->frame();
  categoryView_->setFrame({f.minX(), f.minY(), bounds().width(), h});
}

double ForumV2VoteView::preferredHeight() {
  // The heights of the button sections depend on how their lines wrap, so a full layout at the
  // present width comes first. The panel must have its width before this is called.
  layoutSubviews();
  const double S = ForumV2VoteSeperator::preferredHeight();
  double h = S;
  // Hidden options take their closing band out of the sum along with them.
  if (!optionsView_->isHidden()) {
    double rows = 0;
    for (size_t i = 0; i < optionsViews_.size(); ++i) rows += ForumV2VoteOptionView::preferredHeight();
    h += KWTheme::pixel() + kHeaderHeight + rows + lastOption_->preferredHeight() + S;
  }
  // The same minimum of one cell as in the layout, so a section with one short line counts in
  // full.
  h += std::max(multipleChoiceView_->frame().height(), kCellHeight);
  h += std::max(deadlineView_->frame().height(), kCellHeight);
  h += std::max(categoryView_->frame().height(), kCellHeight);
  return h;
}

}  // namespace tolvan
