#pragma once
// The match screen's header once the match has a live stream: the live
// banner across the full width (width / 1.6 high) with the stream's
// picture and the pill "ky_tournament_live" (with " - " and the round
// phrase while the last round is being played), and under it a 70-point
// band of team, score, team, then an 11-point strip of the table-gap colour.
// Taps on the header are the screen's; the banner's back button is told to
// the delegate.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"
#include "tournaments/data/KWTournamentMatchModels.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace tolvan {

class KWLanguage;
class KWTournamentLiveBanner;
class KWTournamentMatchLiveHeader;

class KWTournamentMatchLiveHeaderDelegate {
 public:
  virtual ~KWTournamentMatchLiveHeaderDelegate() = default;
  virtual void liveHeaderDidTapBack(KWTournamentMatchLiveHeader& header) = 0;
};

// A team of the live header: a 25-point icon over the name.
class KWTournamentMatchLiveTeamView : public platform::ui::View, public KWThemeable {
 public:
  static std::shared_ptr<KWTournamentMatchLiveTeamView> make();
  KWTournamentMatchLiveTeamView();
  std::string className() const override { return "KWTournamentMatchLiveTeamView"; }
  const std::shared_ptr<platform::ui::ImageView>& icon() const { return icon_; }
  platform::ui::Label& nameLbl() const { return *nameLbl_; }
  void configureTheme() override;
  platform::ui::Size intrinsicContentSize() const override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::ImageView> icon_;
  std::shared_ptr<platform::ui::Label> nameLbl_;
};

class KWTournamentMatchLiveHeader : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kScoreBand = 70;
  static constexpr double kStrip = 11;
  static constexpr double kTeamInset = 45;
  static std::shared_ptr<KWTournamentMatchLiveHeader> make();
  KWTournamentMatchLiveHeader();
  std::string className() const override { return "KWTournamentMatchLiveHeader"; }

  void setMatch(const KWTournamentMatchDetailInfo& match);
  const std::optional<KWTournamentMatchDetailInfo>& match() const { return match_; }
  void setLiveStream(const std::optional<KWTournamentMatchLiveStream>& stream);
  const std::optional<KWTournamentMatchLiveStream>& liveStream() const { return liveStream_; }
  static double requiredHeightForWidth(double width) { return width / 1.6 + kScoreBand + kStrip; }
  // The banner's pill for a match: the live phrase, and the round phrase
  // with the number of rounds while the last round is in progress, in the
  // language given (the header's).
  static std::string indicatorTextForMatch(const KWTournamentMatchDetailInfo& match, KWLanguage& language);
  void setDelegate(std::weak_ptr<KWTournamentMatchLiveHeaderDelegate> d) { delegate_ = std::move(d); }

  KWTournamentLiveBanner& banner() const { return *banner_; }
  platform::ui::View& scoreView() const { return *scoreView_; }
  KWTournamentMatchLiveTeamView& leftTeam() const { return *leftTeam_; }
  KWTournamentMatchLiveTeamView& rightTeam() const { return *rightTeam_; }
  platform::ui::Label& scoreLbl() const { return *scoreLbl_; }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  void setUp();
  std::shared_ptr<KWTournamentLiveBanner> banner_;
  std::shared_ptr<platform::ui::View> scoreView_;
  std::shared_ptr<KWTournamentMatchLiveTeamView> leftTeam_, rightTeam_;
  std::shared_ptr<platform::ui::Label> scoreLbl_;
  std::optional<KWTournamentMatchDetailInfo> match_;
  std::optional<KWTournamentMatchLiveStream> liveStream_;
  std::weak_ptr<KWTournamentMatchLiveHeaderDelegate> delegate_;
};

}  // namespace tolvan
