#pragma once
// The match screen's header while the match has no live stream. Expanded
// (mode 0): the backdrop, a large back button, both teams with their round
// icons, "VS" or the score, and the date and time under it. Compact
// (mode 1): a themed bar titled "ky_tournament_match_details" with its own
// back button and one row of team, score, team. The screen sets the
// progression from 1 (expanded) to 0 (compact) as a round scrolls; the parts
// fade by it and the layout switches at 0.5. A team tap opens that team once
// the team is known (a team id of 0 opens nothing).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/View.h"
#include "tournaments/data/KWTournamentMatchOpts.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace tolvan {

class KWLayoutableButton;
class KWThemedNavigationBar;
class KWTournamentMatchHeader;
class KWTournamentTeamView;

class KWTournamentMatchHeaderDelegate {
 public:
  virtual ~KWTournamentMatchHeaderDelegate() = default;
  virtual void headerDidTapBack(KWTournamentMatchHeader& header) = 0;
};

class KWTournamentMatchHeader : public platform::ui::View, public KWThemeable {
 public:
  using OpenTeam = std::function<void(uint32_t gameID, uint64_t teamID)>;
  static constexpr double kTeamInset = 41;
  static constexpr double kCompactTeamInset = 10;
  static constexpr double kCompactTeamHeight = 33;
  static constexpr const char* kBackButtonID = "KWTournamentMatchHeader.back";

  // Made, shown with the options, registered with the theme manager.
  static std::shared_ptr<KWTournamentMatchHeader> initWithMatchOpts(const KWTournamentMatchOpts& opts,
                                                                    OpenTeam openTeam);
  KWTournamentMatchHeader(const KWTournamentMatchOpts& opts, OpenTeam openTeam);
  std::string className() const override { return "KWTournamentMatchHeader"; }

  const KWTournamentMatchOpts& opts() const { return opts_; }
  void setOpts(const KWTournamentMatchOpts& opts);
  double maximizeProgression() const { return maximizeProgression_; }
  void setMaximizeProgression(double progression);
  uint32_t mode() const { return mode_; }
  void setMode(uint32_t mode);
  // How many times a mode change laid the header out anew.
  int layoutChanges() const { return layoutChanges_; }
  void setDelegate(std::weak_ptr<KWTournamentMatchHeaderDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  void didTapLeftTeam();
  void didTapRightTeam();
  void didTapBack();

  platform::ui::ImageView& bg() const { return *bg_; }
  KWThemedNavigationBar& navBar() const { return *navBar_; }
  platform::ui::View& contentView() const { return *contentView_; }
  KWTournamentTeamView& leftTeamView() const { return *leftTeamView_; }
  KWTournamentTeamView& rightTeamView() const { return *rightTeamView_; }
  platform::ui::View& centerView() const { return *centerView_; }
  platform::ui::Label& vsLbl() const { return *vsLbl_; }
  platform::ui::View& timeView() const { return *timeView_; }
  platform::ui::Label& dateLbl() const { return *dateLbl_; }
  platform::ui::Label& timeLbl() const { return *timeLbl_; }
  platform::ui::Label& scoreLbl() const { return *scoreLbl_; }
  platform::ui::View& separator() const { return *separator_; }
  KWLayoutableButton& backBtn() const { return *backBtn_; }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  void setUp();
  void layOutMaximized();
  void layOutMinimized();

  KWTournamentMatchOpts opts_;
  OpenTeam openTeam_;
  std::weak_ptr<KWTournamentMatchHeaderDelegate> delegate_;
  uint32_t mode_ = 0;
  double maximizeProgression_ = 1;
  int layoutChanges_ = 0;
  std::shared_ptr<platform::ui::ImageView> bg_;
  std::shared_ptr<KWThemedNavigationBar> navBar_;
  std::shared_ptr<platform::ui::View> contentView_;
  std::shared_ptr<KWTournamentTeamView> leftTeamView_, rightTeamView_;
  std::shared_ptr<platform::ui::View> centerView_;
  std::shared_ptr<platform::ui::Label> vsLbl_;
  std::shared_ptr<platform::ui::View> timeView_;
  std::shared_ptr<platform::ui::Label> dateLbl_;
  std::shared_ptr<platform::ui::View> divider_;
  std::shared_ptr<platform::ui::Label> timeLbl_;
  std::shared_ptr<platform::ui::Label> scoreLbl_;
  std::shared_ptr<platform::ui::View> separator_;
  std::shared_ptr<KWLayoutableButton> backBtn_;
};

}  // namespace tolvan
