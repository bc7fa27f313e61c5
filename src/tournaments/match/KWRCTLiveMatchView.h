#pragma once
// The native view "KWLiveMatch" of script screens: a banner strip with the
// tournament's name, under it one row for the match now being played (team
// 1, its score, the LIVE pill, team 2's score, team 2). With two or more
// matches it turns to the next one every 4 s, the outgoing row sliding up
// and fading as the incoming one slides in and the banner titles
// cross-fade; the hidden row then waits below with the match after. New
// options stop the rotation and start again from the first match. A tap
// opens the shown match: its live channel in the picture-in-picture player
// (with the match id), else the match screen, else its web page. The match
// is read by a checked index, so a tap with no match does nothing.

#include <cstdint>
#include <memory>
#include <string>

#include "hub/KWScreenContext.h"
#include "platform/foundation/Disposable.h"
#include "platform/ui/View.h"
#include "rx/Subject.h"
#include "rx/Unit.h"
#include "tournaments/data/KWRCTLiveMatch.h"
#include "ui/language/KWLanguageFollowing.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace tolvan {

class KWRCTLiveMatchView : public platform::ui::View, public KWThemeable, public KWLanguageFollowing {
 public:
  static constexpr const char* kNativeViewName = "KWLiveMatch";
  static constexpr double kRotationInterval = 4;
  static constexpr double kRotationDuration = 0.2;
  static constexpr double kLiveHeight = 24;
  static constexpr uint32_t kAccentRGB = 0xeb3737;

  static std::shared_ptr<KWRCTLiveMatchView> create(KWScreenContext context);
  explicit KWRCTLiveMatchView(KWScreenContext context);
  ~KWRCTLiveMatchView() override;
  std::string className() const override { return "KWRCTLiveMatchView"; }

  const KWRCTLiveMatchOpts& opts() const { return opts_; }
  void setOpts(const KWRCTLiveMatchOpts& opts);
  // The pill's word in the new language (the page hosting the view sends no
  // property anew when only the language changed).
  void languageDidChange() override;
  uint64_t currentIndex() const { return currentIndex_; }
  bool isContainer1Foreground() const { return isContainer1Foreground_; }
  bool isRotating() const { return rotating_; }

  void rotateMatch();
  void populateContainer1WithMatch(const KWRCTLiveMatch& match);
  void populateContainer2WithMatch(const KWRCTLiveMatch& match);
  void didTapMatch();

  platform::ui::ImageView& bannerLeft() const { return *bannerLeft_; }
  platform::ui::ImageView& bannerCenter() const { return *bannerCenter_; }
  platform::ui::ImageView& bannerRight() const { return *bannerRight_; }
  platform::ui::Label& title1() const { return *title1_; }
  platform::ui::Label& title2() const { return *title2_; }
  platform::ui::View& contentContainer() const { return *contentContainer_; }
  platform::ui::View& liveContainer() const { return *liveContainer_; }
  platform::ui::Label& lblLive() const { return *lblLive_; }
  platform::ui::View& container1() const { return *rows_[0].container; }
  platform::ui::View& container2() const { return *rows_[1].container; }
  // Row 0 is container 1: its team names and scores.
  platform::ui::Label& team1(int row) const { return *rows_[row].team1; }
  platform::ui::Label& team1Score(int row) const { return *rows_[row].team1Score; }
  platform::ui::Label& team2(int row) const { return *rows_[row].team2; }
  platform::ui::Label& team2Score(int row) const { return *rows_[row].team2Score; }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  enum class Place { resting, waiting, outgoing };
  struct Row {
    std::shared_ptr<platform::ui::View> container;
    std::shared_ptr<platform::ui::Label> team1, team1Score, team2, team2Score;
    std::shared_ptr<platform::ui::Label> title;
    Place place = Place::resting;
  };
  void populate(int row, const KWRCTLiveMatch& match);
  void showMatches(bool shown);
  void layOutRow(Row& row, const platform::ui::Rect& frame);
  void finishRotation();
  // The match at `index` of the current options; null past the end.
  const KWRCTLiveMatch* matchAt(uint64_t index) const;

  KWScreenContext context_;
  KWRCTLiveMatchOpts opts_;
  std::shared_ptr<platform::ui::ImageView> bannerLeft_, bannerCenter_, bannerRight_;
  std::shared_ptr<platform::ui::Label> title1_, title2_;
  std::shared_ptr<platform::ui::View> contentContainer_, liveContainer_, liveDot_;
  std::shared_ptr<platform::ui::Label> lblLive_;
  Row rows_[2];
  rx::Subject<rx::Unit> timerInvalidate_;
  platform::Subscription timer_;
  uint64_t currentIndex_ = 0;
  bool isContainer1Foreground_ = true;
  bool rotating_ = false;
};

}  // namespace tolvan
