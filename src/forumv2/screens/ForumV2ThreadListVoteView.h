#pragma once
// The poll badge of a thread row: a 60-point strip with the poll's status
// picture (open or ended), the number of voters, the days left or the ended
// notice, and a call to action ("vote" while the user can still vote, else
// "check"). No tap of its own: a tap is the row's. Days left count calendar
// days in the device's time zone from the thread's creation day.

#include <memory>
#include <string>

#include "forumv2/ForumV2Thread.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class ForumV2ThreadListVoteView : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kHeight = 60;
  static constexpr double kLblVerticalPadding = 6;
  static constexpr double kLblHorizontalPadding = 6;
  static constexpr double kToVoteBgWidth = 85.5;

  static std::shared_ptr<ForumV2ThreadListVoteView> create();
  ForumV2ThreadListVoteView();
  std::string className() const override { return "ForumV2ThreadListVoteView"; }

  void configure(const ForumV2Thread* thread);
  void configure(const ForumV2Thread& thread) { configure(&thread); }
  void configureTheme() override;
  void layoutSubviews() override;
  void layoutMyself();

  // Whole days the poll still runs: its period in whole days less the
  // calendar days since the creation day (local time zone).
  static int64_t daysLeft(const ForumV2Thread& thread, const ForumV2VoteData& vote, platform::WallTime now);

  bool inVoting() const { return inVoting_; }
  platform::ui::Label& voteCountLbl() const { return *voteCountLbl_; }
  platform::ui::Label& votedStatusLbl() const { return *votedStatusLbl_; }
  platform::ui::Label& deadlineLbl() const { return *deadlineLbl_; }
  platform::ui::Label& toVoteLbl() const { return *toVoteLbl_; }
  platform::ui::ImageView& toVoteArrow() const { return *toVoteArrow_; }
  platform::ui::ImageView& iconImageView() const { return *iconImageView_; }
  platform::ui::ImageView& bgImageView() const { return *bgImageView_; }

 private:
  std::shared_ptr<platform::ui::ImageView> iconImageView_;
  std::shared_ptr<platform::ui::ImageView> bgImageView_;
  std::shared_ptr<platform::ui::Label> voteCountLbl_;
  std::shared_ptr<platform::ui::Label> votedStatusLbl_;
  std::shared_ptr<platform::ui::Label> deadlineLbl_;
  std::shared_ptr<platform::ui::Label> toVoteLbl_;
  std::shared_ptr<platform::ui::ImageView> toVoteArrow_;
  bool inVoting_ = false;
  std::string votingImageName_ = "forum_list_pic_voting";
  std::string votedImageName_ = "forum_list_pic_voted";
};

}  // namespace tolvan
