/*
 * Shows a thread's poll as a strip: icon, background, vote count, status, deadline and a call to
 * action with an arrow. configure fills the texts from the thread, configureTheme sets colours and
 * pictures, and layoutMyself places everything by the measured text widths. The first two share
 * inVoting_ and the two icon names, and each sets the icon from them, so it comes out right
 * whichever ran last.
 */
#include "forumv2/screens/ForumV2ThreadListVoteView.h"

#include "platform/ui/AttributedString.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextAttributes.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/DateFormatting.h"
#include "util/PhraseFormatter.h"
#include "util/PhraseLookup.h"

namespace tolvan {

using platform::ui::ImageView;
using platform::ui::Label;
using platform::ui::Rect;

namespace {

// Falls back to light when the view has no theme manager.
bool isLightTheme(const platform::ui::View* view) {
  auto manager = kwThemesOf(view);
  return !manager || manager->currentThemeType() == 1;
}

std::shared_ptr<platform::ui::Image> named(const std::string& name) {
  return platform::ui::ImageAssets::shared().named(name);
}

// The strip picture, one per theme type for the process; a missing source
// leaves the slot empty so the next use tries again.
std::shared_ptr<platform::ui::Image> background(bool light) {
  static std::shared_ptr<platform::ui::Image> cache[2];
  // Slot 1 is the light picture, slot 0 the dark one; all strips share them.
  auto& slot = cache[light ? 1 : 0];
  if (!slot) {
    if (auto source = named(light ? "forum_list_pic_bg" : "forum_list_pic_bg_dark")) {
      // The picture's own caps drawn 75 points wider, then only the new
      // picture's leftmost column stretches: the rounded right end and the
      // call-to-action part keep their drawn size however wide the strip.
      auto capped =
          source->resizableWithCapInsets({0, 12.5, 0, 5.5}, platform::ui::ImageResizingMode::Stretch);
      // For a source 60 points wide, the canvas is 135: the caps keep 12.5 and 5.5, and the middle
      // grows from 42 to 117. The right cap set below is then 134, which leaves one point at the
      // left to stretch.
      const platform::ui::Size size{source->size().width + 75, source->size().height};
      platform::ui::ImageContext context(size, platform::ui::Screen::main().scale());
      context.drawImage(*capped, Rect{0, 0, size.width, size.height});
      if (auto drawn = context.image())
        slot = drawn->resizableWithCapInsets({0, 0, 0, size.width - 1},
                                             platform::ui::ImageResizingMode::Stretch);
    }
  }
  return slot;
}

// The huge bounds keep the text from wrapping, so this is its full one-line width even for a label
// now set to two lines.
double textWidth(const Label& label) {
  if (label.text().empty()) return 0;
  return label.sizeThatFits({1e6, 1e6}).width;
}

}  // namespace

// Registration needs the shared pointer, so it cannot happen in the constructor. The constructor's
// light pictures are only a start, replaced by configureTheme here.
std::shared_ptr<ForumV2ThreadListVoteView> ForumV2ThreadListVoteView::create() {
  auto view = std::make_shared<ForumV2ThreadListVoteView>();
  kwRegisterThemeable(view.get(), view);
  view->configureTheme();
  return view;
}

ForumV2ThreadListVoteView::ForumV2ThreadListVoteView() {
  iconImageView_ = std::make_shared<ImageView>();
  bgImageView_ = std::make_shared<ImageView>(background(true));
  voteCountLbl_ = std::make_shared<Label>();
  voteCountLbl_->setFont(KWTheme::boldFontOfSize(16));
  votedStatusLbl_ = std::make_shared<Label>();
  votedStatusLbl_->setFont(KWTheme::fontOfSize(14));
  deadlineLbl_ = std::make_shared<Label>();
  deadlineLbl_->setFont(KWTheme::fontOfSize(12));
  toVoteLbl_ = std::make_shared<Label>();
  toVoteLbl_->setFont(KWTheme::boldFontOfSize(16));
  toVoteLbl_->setText(kwPhraseOf(this, "ky_vote_to_vote"));
  toVoteArrow_ = std::make_shared<ImageView>(named("forum_list_arrow_ic"));
  for (const auto& v :
       std::initializer_list<std::shared_ptr<View>>{iconImageView_, bgImageView_, voteCountLbl_,
                                                    votedStatusLbl_, deadlineLbl_, toVoteLbl_, toVoteArrow_})
    addSubview(v);
}

// Counts calendar days in the current time zone, not spans of 24 hours. With a validPeriod of
// 259200 seconds (3 days), a thread created at 23:50 has 2 days left at 00:10 the same night. The
// division drops part days, so a period under 86400 gives 0 from the start.
int64_t ForumV2ThreadListVoteView::daysLeft(const ForumV2Thread& thread, const ForumV2VoteData& vote,
                                            platform::WallTime now) {
  const int64_t period = vote.validPeriod / 86400;
  return period - (currentTimeZoneDay(now) - currentTimeZoneDay(thread.createTime));
}

// A null thread, or one without a poll, leaves the strip's former contents as they are.
void ForumV2ThreadListVoteView::configure(const ForumV2Thread* thread) {
  if (!thread) return;
  const ForumV2VoteData* vote = nullptr;
  for (const auto& a : thread->attachments) {
    // The assignment is intended: the first attachment with vote data ends the loop, and vote is
    // null after it if there was none.
    if ((vote = a.voteData())) break;
  }
  if (!vote) return;
  // Read once per configure: a row's badge is configured on every fill.
  const auto language = kwLanguageOf(this);
  votedStatusLbl_->setText(language->localizedPhrase("ky_vote_voted"));
  const int64_t days = daysLeft(*thread, *vote, platform::clock().now());
  // A poll with 1 day left is still open; at 0 or below it counts as ended.
  if (days < 1) {
    deadlineLbl_->setText(language->localizedPhrase("ky_vote_ended"));
    inVoting_ = false;
  } else {
    deadlineLbl_->setText(formatPhrase(
        language->localizedPluralPhrase("ky_vote_end_in", static_cast<double>(days)), {PhraseArg(days)}));
    inVoting_ = true;
  }
  iconImageView_->setImage(named(inVoting_ ? votingImageName_ : votedImageName_));
  // A thread without a vote result counts as not voted and shows 0. The call to vote appears only
  // while the poll is open and the user has chosen no option; otherwise the label offers a look at
  // the poll.
  const bool voted = thread->voteResult && !thread->voteResult->userOptionIDs.empty();
  voteCountLbl_->setText(thread->voteResult ? std::to_string(thread->voteResult->votedUIDsCount) : "0");
  toVoteLbl_->setText(
      language->localizedPhrase(inVoting_ && !voted ? "ky_vote_to_vote" : "ky_vote_to_check"));
  // The frames depend on the text widths, so new texts need a new layout.
  setNeedsLayout();
}

void ForumV2ThreadListVoteView::configureTheme() {
  const auto theme = kwThemesOf(this)->app();
  const bool light = isLightTheme(this);
  // Without an app theme the two main labels keep their colours, while the secondary ones take the
  // fixed colour below, as they do in a dark theme.
  if (theme) {
    voteCountLbl_->setTextColor(theme->common()->primaryTextColor());
    toVoteLbl_->setTextColor(theme->common()->primaryTextColor());
  }
  bgImageView_->setImage(background(light));
  toVoteArrow_->setImage(named(light ? "forum_list_arrow_ic" : "forum_list_arrow_ic_dark"));
  const auto secondary =
      light && theme ? theme->common()->primaryLighterTextColor() : *platform::ui::Color::fromHex("8a9095");
  votedStatusLbl_->setTextColor(secondary);
  deadlineLbl_->setTextColor(secondary);
  votingImageName_ = light ? "forum_list_pic_voting" : "forum_list_pic_voting_dark";
  votedImageName_ = light ? "forum_list_pic_voted" : "forum_list_pic_voted_dark";
  iconImageView_->setImage(named(inVoting_ ? votingImageName_ : votedImageName_));
}

void ForumV2ThreadListVoteView::layoutSubviews() {
  View::layoutSubviews();
  layoutMyself();
}

void ForumV2ThreadListVoteView::layoutMyself() {
  const double W = bounds().width();
  iconImageView_->setFrame(Rect{0, 0, 60, 60});
  bgImageView_->setFrame(Rect{60, 0, W - 60, 60});
  // The order matters from here: the status label starts at this label's right edge and the
  // deadline at its bottom. With the 16-point font the height is 17 and the bottom lies at 28.
  voteCountLbl_->setFrame(Rect{90, 11, textWidth(*voteCountLbl_), voteCountLbl_->font().size() + 1});
  votedStatusLbl_->setFrame(Rect{voteCountLbl_->frame().maxX() + kLblHorizontalPadding, 11.5,
                                 textWidth(*votedStatusLbl_), votedStatusLbl_->font().size() + 1});
  deadlineLbl_->setFrame(Rect{90, voteCountLbl_->frame().maxY() + kLblVerticalPadding,
                              textWidth(*deadlineLbl_), deadlineLbl_->font().size() + 2});
  const double t = textWidth(*toVoteLbl_);
  // What is left of the call-to-action area after the text, the 4-point arrow and the 4-point gap.
  // Half of it goes on each side: with W = 300 and b = 20, the arrow spans 286 to 290 and the text
  // ends at 282.
  const double b = kToVoteBgWidth - (t + 4 + 4);
  if (b > 8) {
    // Undoes the two lines an earlier, longer text may have set.
    toVoteLbl_->setNumberOfLines(1);
    toVoteArrow_->setFrame(Rect{W - b / 2 - 4, 27, 4, 8});
    toVoteLbl_->setFrame(Rect{toVoteArrow_->frame().minX() - 4 - t, 21, t, toVoteLbl_->font().size() + 2});
  } else if (!toVoteLbl_->text().empty()) {
    // Two lines, 2 points apart, broken between words.
    platform::ui::TextAttributes attributes;
    // The attributed text carries its own font and colour, so the label's present ones are copied
    // into it.
    attributes.font = toVoteLbl_->font();
    attributes.foregroundColor = toVoteLbl_->textColor();
    platform::ui::ParagraphStyle style;
    style.lineSpacing = 2;
    style.lineBreakMode = platform::ui::LineBreakMode::WordWrap;
    attributes.paragraphStyle = style;
    const std::string text = toVoteLbl_->text();
    toVoteLbl_->setAttributedText(platform::ui::AttributedString(text, attributes));
    toVoteLbl_->setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
    toVoteLbl_->setNumberOfLines(2);
    // Fixed places, as the text now wraps within 40 points: with W = 300 the arrow starts at 275
    // and the label spans 231 to 271, from 6 to 56 of the strip's 60 points in height.
    toVoteArrow_->setFrame(Rect{W - 21 - 4, 26, 4, 8});
    toVoteLbl_->setFrame(Rect{toVoteArrow_->frame().minX() - 4 - 40, 6, 40, 50});
  }
}

}  // namespace tolvan
