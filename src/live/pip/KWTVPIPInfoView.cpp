/*
 * Styles two labels for the live theme and stacks them in a strip at fixed offsets. The factory
 * colours and sizes the labels and the background once, while the constructor merely adopts labels
 * as they come.
 */
#include "live/pip/KWTVPIPInfoView.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

std::shared_ptr<KWTVPIPInfoView> KWTVPIPInfoView::create(std::shared_ptr<platform::ui::Label> title,
                                                         std::shared_ptr<platform::ui::Label> subtitle) {
  // The title's window, should it be in one already, else the app's.
  const auto theme = kwAppThemeOf(title.get());
  title->setFont(KWTheme::fontOfSize(16));
  title->setTextColor(theme->live()->channelTitleColor());
  subtitle->setFont(KWTheme::fontOfSize(12));
  subtitle->setTextColor(theme->live()->channelSubtitleColor());
  // The labels are moved into the view here, so their fonts and colours have to be set before this
  // line.
  auto view = std::make_shared<KWTVPIPInfoView>(std::move(title), std::move(subtitle));
  view->setBackgroundColor(theme->live()->bgColor());
  return view;
}

KWTVPIPInfoView::KWTVPIPInfoView(std::shared_ptr<platform::ui::Label> title,
                                 std::shared_ptr<platform::ui::Label> subtitle)
    : title_(std::move(title)), subtitle_(std::move(subtitle)) {
  addSubview(title_);
  addSubview(subtitle_);
}

void KWTVPIPInfoView::layoutSubviews() {
  View::layoutSubviews();
  // Leaves 16 points on each side: a 320-point strip gives 288, and one narrower than 32 gives 0
  // rather than a negative width.
  const double w = std::max(0.0, bounds().size.width - 32);
  title_->setFrame({{16, 14}, {w, 22}});
  subtitle_->setFrame({{16, 40}, {w, 18}});
}

}  // namespace tolvan
