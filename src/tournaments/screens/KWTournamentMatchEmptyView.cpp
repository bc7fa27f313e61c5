/*
 * Builds a picture with a text below it and centres both as one block across the view. The
 * constructor makes the subviews and gives the label its default phrase, create adds the theme
 * registration, and layoutSubviews measures the text anew on each pass, so a changed text is
 * placed correctly once layout runs again.
 */
#include "tournaments/screens/KWTournamentMatchEmptyView.h"

#include <algorithm>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

KWTournamentMatchEmptyView::KWTournamentMatchEmptyView()
    : container_(std::make_shared<platform::ui::View>()),
      icon_(std::make_shared<platform::ui::ImageView>()),
      emptyLbl_(std::make_shared<platform::ui::Label>()) {
  addSubview(container_);
  icon_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  icon_->setClipsToBounds(true);
  container_->addSubview(icon_);
  emptyLbl_->setFont(KWTheme::fontOfSize(12));
  emptyLbl_->setText(kwPhraseOf(this, "ky_tournament_no_data"));
  emptyLbl_->setNumberOfLines(0);
  emptyLbl_->setTextAlignment(platform::ui::TextAlignment::Center);
  container_->addSubview(emptyLbl_);
  // Comes last because it colours emptyLbl_, which must exist by then.
  configureTheme();
}

std::shared_ptr<KWTournamentMatchEmptyView> KWTournamentMatchEmptyView::create() {
  auto view = std::make_shared<KWTournamentMatchEmptyView>();
  // Registration takes the owning pointer, which does not exist yet while the constructor runs.
  kwRegisterThemeable(view.get(), view);
  return view;
}

void KWTournamentMatchEmptyView::configureTheme() {
  emptyLbl_->setTextColor(kwAppThemeOf(this)->common()->primaryLighterTextColor());
}

void KWTournamentMatchEmptyView::layoutSubviews() {
  View::layoutSubviews();
  // The container is as wide as its widest child; the label wraps at the
  // view's width so that a long text stays readable.
  const double width = bounds().width();
  emptyLbl_->setPreferredMaxLayoutWidth(width);
  const auto text = emptyLbl_->sizeThatFits({width, 10000});
  // At width 375 a text 200 wide gives a container 200 wide at x 87.5, with the picture at x 25
  // inside it. A text 100 wide leaves the container at 150 and sits at x 25 itself.
  const double containerWidth = std::max(kIconSide, text.width);
  container_->setFrame(
      platform::ui::Rect{(width - containerWidth) / 2, kTop, containerWidth, kIconSide + text.height});
  icon_->setFrame(platform::ui::Rect{(containerWidth - kIconSide) / 2, 0, kIconSide, kIconSide});
  emptyLbl_->setFrame(
      platform::ui::Rect{(containerWidth - text.width) / 2, kIconSide, text.width, text.height});
}

}  // namespace tolvan
