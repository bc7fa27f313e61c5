/*
 * Shows a live match's preview picture with a back button, a pill holding a red dot and text, and
 * a play symbol over it. setThumbURL remembers the wanted address and starts a load, whose answer
 * comes back through didLoadThumb and is checked against that address. setIndicatorText asks for a
 * new layout, because layoutSubviews measures the label to size the pill. The status bar's height
 * places both the button and the pill.
 */
#include "tournaments/match/KWTournamentLiveBanner.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "tournaments/match/KWTournamentMatchLook.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"
#include "util/ui/ScreenGeometry.h"

namespace tolvan {

using platform::ui::Rect;

namespace {

// A hidden status bar goes in as 0; KWStatusBarHeight has the last word on the height the layout
// uses.
double statusBarHeight() {
  const double reported = platform::ui::Application::shared().isStatusBarHidden()
                              ? 0
                              : platform::ui::Screen::main().statusBarHeight();
  return KWStatusBarHeight(reported);
}

}  // namespace

KWTournamentLiveBanner::KWTournamentLiveBanner()
    : videoThumb_(std::make_shared<platform::ui::ImageView>()),
      backBtn_(std::make_shared<KWLayoutableButton>()),
      liveIndicator_(std::make_shared<platform::ui::View>()),
      redDot_(std::make_shared<platform::ui::View>()),
      liveRoundLbl_(kwTournamentLabel(12)),
      playIcon_(std::make_shared<platform::ui::ImageView>(
          platform::ui::ImageAssets::shared().named("previewvideo_nav_ic_playbtn"))) {
  setBackgroundColor(kwAppThemeOf(this)->live()->playerBgColor());
  videoThumb_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  videoThumb_->setClipsToBounds(true);
  backBtn_->setImage(platform::ui::ImageAssets::shared().named("live_player_icon_return"));
  // The image keeps its own size, centred in the button: a 25-point square image in a 45-point
  // button starts at 10, 10. With no image the rectangle is empty.
  backBtn_->setLayoutImageView([](KWLayoutableButton& button) {
    auto image = button.imageView()->image();
    if (!image) return Rect{};
    const auto s = image->size();
    const auto b = button.bounds();
    return Rect{(b.width() - s.width) / 2, (b.height() - s.height) / 2, s.width, s.height};
  });
  liveIndicator_->setBackgroundColor(platform::ui::Color::fromRGBHex(0x000000, 0.5));
  liveIndicator_->layer()->setBorderColor(platform::ui::Color::fromRGBHex(0x8a9095));
  liveIndicator_->layer()->setBorderWidth(KWTheme::pixel());
  redDot_->setBackgroundColor(platform::ui::Color::fromRGBHex(0xeb3737));
  // Half of the 4-point side set in layoutSubviews, so the dot is a circle.
  redDot_->layer()->setCornerRadius(2);
  redDot_->setClipsToBounds(true);
  liveRoundLbl_->setTextColor(platform::ui::Color::whiteColor());
  playIcon_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  // Added first, so the button, the pill and the play symbol lie over the picture.
  addSubview(videoThumb_);
  backBtn_->setAccessibilityIdentifier(kBackButtonID);
  addSubview(backBtn_);
  addSubview(liveIndicator_);
  liveIndicator_->addSubview(redDot_);
  liveIndicator_->addSubview(liveRoundLbl_);
  addSubview(playIcon_);
  // A default text, kept until the owner sets its own.
  setIndicatorText(kwPhraseOf(this, "ky_tournament_live"));
}

void KWTournamentLiveBanner::setThumbURL(const std::string& url) {
  thumbURL_ = url;
  // The load may outlive the banner, so the callback holds it weakly and does nothing once it is
  // gone.
  auto weak = platform::weakSelf(this);
  kwTournamentLoadIcon(url,
                       [weak](const std::shared_ptr<platform::ui::Image>& image, const std::string& loaded) {
                         if (auto self = weak.lock()) self->didLoadThumb(loaded, image);
                       });
}

void KWTournamentLiveBanner::didLoadThumb(const std::string& url,
                                          const std::shared_ptr<platform::ui::Image>& image) {
  // Loads can finish out of order: if A is asked for and then B, a late A no longer equals
  // thumbURL_ and is dropped.
  if (url != thumbURL_) return;
  videoThumb_->setImage(image);
}

void KWTournamentLiveBanner::setIndicatorText(const std::string& text) {
  indicatorText_ = text;
  liveRoundLbl_->setText(text);
  setNeedsLayout();
}

void KWTournamentLiveBanner::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const double statusBar = statusBarHeight();
  videoThumb_->setFrame(b);
  const auto back = backBtn_->imageView()->image();
  const double backImageWidth = back ? back->size().width : 0;
  // Lifts the button by the blank margin around its image, so that a square image's top edge meets
  // the status bar's height. A 25-point image leaves (45 - 25) / 2 = 10 points.
  backBtn_->setFrame(Rect{15, statusBar - (kBackSide - backImageWidth) / 2, kBackSide, kBackSide});
  const auto text = kwTournamentNaturalSize(*liveRoundLbl_);
  // Left margin 7, dot 4, gap 9, text, right margin 9; the label's x of 20 below is 7 + 4 + 9 and
  // must change with them. A text of 30 by 14 gives a pill of 59 by 24.
  const double pillW = 7 + 4 + 9 + text.width + 9, pillH = 5 + text.height + 5;
  liveIndicator_->setFrame(Rect{b.width() - 10 - pillW, statusBar, pillW, pillH});
  liveIndicator_->layer()->setCornerRadius(pillH / 2);
  redDot_->setFrame(Rect{7, (pillH - 4) / 2, 4, 4});
  liveRoundLbl_->setFrame(Rect{20, 5, text.width, text.height});
  const auto play = kwTournamentNaturalSize(*playIcon_);
  const double top = layoutMargins().top;
  // The play symbol is centred in the part below the top layout margin: with height 200, margin 20
  // and a 40-point symbol it starts at 20 + (180 - 40) / 2 = 90.
  const double h = std::max(0.0, b.height() - top);
  playIcon_->setFrame(
      Rect{(b.width() - play.width) / 2, top + (h - play.height) / 2, play.width, play.height});
}

}  // namespace tolvan
