/*
 * Stacks three full-width strips to part two sections. The constructor only creates them; sizes
 * come from layoutBands() and colours from configureTheme(), so either can run again alone.
 */
#include "forumv2/editor/poll/ForumV2VoteSeperator.h"

#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWColorAdditions.h"

namespace tolvan {

std::shared_ptr<ForumV2VoteSeperator> ForumV2VoteSeperator::create() {
  auto band = std::make_shared<ForumV2VoteSeperator>();
  // Needs a shared owner, hence not in the constructor.
  kwRegisterThemeable(band.get(), band);
  band->configureTheme();
  return band;
}

ForumV2VoteSeperator::ForumV2VoteSeperator()
    : top_(std::make_shared<View>()), body_(std::make_shared<View>()), btm_(std::make_shared<View>()) {
  addSubview(top_);
  addSubview(body_);
  addSubview(btm_);
}

double ForumV2VoteSeperator::preferredHeight() {
  // Equals the lower edge of the last strip in layoutBands(), so a change to one must be made in
  // both: with a pixel of 0.5 it is 0.5 + 10 + 0.5 = 11.
  return 2 * KWTheme::pixel() + kBodyHeight;
}

void ForumV2VoteSeperator::layoutBands() {
  const double w = bounds().width(), px = KWTheme::pixel();
  top_->setFrame({0, 0, w, px});
  body_->setFrame({0, px, w, kBodyHeight});
  btm_->setFrame({0, px + kBodyHeight, w, px});
}

void ForumV2VoteSeperator::configureTheme() {
  auto theme = kwThemesOf(this)->app();
  if (!theme) return;
  const bool light = kwThemesOf(this)->currentThemeType() == 1;
  top_->setBackgroundColor(theme->common()->cellSeparatorColor());
  btm_->setBackgroundColor(theme->common()->cellSeparatorColor());
  // The lines take the same theme colour in both modes; only the body has a fixed colour outside
  // the light theme.
  body_->setBackgroundColor(light ? theme->common()->colorBtnBg() : colorFromNumber(0x161819));
}

}  // namespace tolvan
