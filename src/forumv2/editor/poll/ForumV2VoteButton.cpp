/*
 * Draws one choice button whose background follows its selected state. The title colours are
 * registered per state once, but the background is a single value, so it is set again on each
 * state change and each theme change. Without a theme the colours stay as they are.
 */
#include "forumv2/editor/poll/ForumV2VoteButton.h"

#include "ui/KWScreenLooks.h"

#include <limits>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

namespace {

// Measures with a throwaway label and no limit on size, so the text is neither wrapped nor cut.
double textWidth(const std::string& text, const platform::ui::Font& font) {
  platform::ui::Label label;
  label.setFont(font);
  label.setText(text);
  const double big = std::numeric_limits<double>::max();
  return label.sizeThatFits({big, big}).width;
}

}  // namespace

std::shared_ptr<ForumV2VoteButton> ForumV2VoteButton::create() {
  auto button = std::make_shared<ForumV2VoteButton>();
  kwRegisterThemeable(button.get(), button);
  button->configureTheme();
  return button;
}

ForumV2VoteButton::ForumV2VoteButton() : Button(platform::ui::ButtonType::Custom) {
  layer()->setCornerRadius(kCornerRadius);
  setClipsToBounds(true);
  setTitleEdgeInsets({-1, 0, 0, 0});
  titleLabel()->setFont(KWTheme::fontOfSize(kFontSize));
}

double ForumV2VoteButton::preferredWidth() const {
  const auto title = this->title(platform::ui::ControlStateNormal);
  if (!title || title->empty()) return 0;
  const auto font = titleLabel()->font();
  // A lone space measures nothing (trailing white space takes no room), so
  // the space's advance is read between two letters.
  const double space = textWidth("a a", font) - textWidth("aa", font);
  // Eight spaces stand in for the side margins, so they grow with the font: a title of 42 points
  // and a space of 4 give 42 + 32 = 74.
  return textWidth(*title, font) + 8 * space;
}

void ForumV2VoteButton::stateDidChange() {
  // The base handles the change first; the background is then read from the new state.
  Button::stateDidChange();
  applyBackground();
}

void ForumV2VoteButton::applyBackground() {
  auto theme = kwAppThemeOf(this);
  if (!theme) return;
  setBackgroundColor(isSelected() ? theme->common()->colorBtnSelected() : theme->common()->colorBtnBg());
}

void ForumV2VoteButton::configureTheme() {
  auto theme = kwAppThemeOf(this);
  if (!theme) return;
  setTitleColor(theme->common()->primaryLighterTextColor(), platform::ui::ControlStateNormal);
  setTitleColor(platform::ui::Color::whiteColor(), platform::ui::ControlStateSelected);
  applyBackground();
}

}  // namespace tolvan
