#pragma once
// The picture at the top of a match being played live: the stream's preview
// filling the banner, a back button at the top left, a "live" pill with a
// red dot at the top right (its text set by the owner) and a play symbol in
// the middle. Only the newest preview address is ever shown.

#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWLayoutableButton;

class KWTournamentLiveBanner : public platform::ui::View {
 public:
  static constexpr double kBackSide = 45;
  // The back arrow over the live picture, found as the header's is.
  static constexpr const char* kBackButtonID = "KWTournamentLiveBanner.back";
  KWTournamentLiveBanner();
  std::string className() const override { return "KWTournamentLiveBanner"; }

  const std::string& thumbURL() const { return thumbURL_; }
  void setThumbURL(const std::string& url);
  // Shows the picture only when `url` is still the one wanted.
  void didLoadThumb(const std::string& url, const std::shared_ptr<platform::ui::Image>& image);
  const std::string& indicatorText() const { return indicatorText_; }
  void setIndicatorText(const std::string& text);

  platform::ui::ImageView& videoThumb() const { return *videoThumb_; }
  KWLayoutableButton& backBtn() const { return *backBtn_; }
  platform::ui::View& liveIndicator() const { return *liveIndicator_; }
  platform::ui::View& redDot() const { return *redDot_; }
  platform::ui::Label& liveRoundLbl() const { return *liveRoundLbl_; }
  platform::ui::ImageView& playIcon() const { return *playIcon_; }

  void layoutSubviews() override;

 private:
  std::string thumbURL_;
  std::string indicatorText_;
  std::shared_ptr<platform::ui::ImageView> videoThumb_;
  std::shared_ptr<KWLayoutableButton> backBtn_;
  std::shared_ptr<platform::ui::View> liveIndicator_;
  std::shared_ptr<platform::ui::View> redDot_;
  std::shared_ptr<platform::ui::Label> liveRoundLbl_;
  std::shared_ptr<platform::ui::ImageView> playIcon_;
};

}  // namespace tolvan
