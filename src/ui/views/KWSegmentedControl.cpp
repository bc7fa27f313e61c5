/*
 * Draws a row of equal buttons in a rounded border, with a red bar behind the selected one. A tap,
 * a theme change and construction all go through setSelectedSegmentIndex, which recolours the
 * buttons, asks for layout and announces the index. Use create() rather than the constructor,
 * since taps and theme registration need a shared pointer to the finished control.
 */
#include "ui/views/KWSegmentedControl.h"

#include <algorithm>
#include <limits>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeSegmentControl.h"

namespace tolvan {

namespace {
const platform::ui::Color kSelectedRed = platform::ui::Color::fromRGBHex(0xeb3737);
constexpr double kTitleSpacing = 40;

std::shared_ptr<const KWAppTheme> appTheme(const platform::ui::View* view) {
  auto themes = kwThemesOf(view);
  return themes ? themes->app() : nullptr;
}
}  // namespace

std::shared_ptr<KWSegmentedControl> KWSegmentedControl::create(std::vector<std::string> items) {
  auto control = std::make_shared<KWSegmentedControl>(std::move(items));
  // The handler is kept by a button that the control owns, so a strong pointer in it would form a
  // cycle and the control would never be freed.
  std::weak_ptr<KWSegmentedControl> weak = control;
  for (size_t i = 0; i < control->buttons_.size(); ++i) {
    control->buttons_[i]->addTarget(control, platform::ui::ControlEventTouchUpInside,
                                    [weak, i](platform::ui::Control&) {
                                      if (auto self = weak.lock()) self->setSelectedSegmentIndex(i);
                                    });
  }
  kwRegisterThemeable(control.get(), control);
  control->configureTheme();
  return control;
}

KWSegmentedControl::KWSegmentedControl(std::vector<std::string> items) : items_(std::move(items)) {
  borderContainer_ = std::make_shared<platform::ui::View>();
  borderContainer_->setClipsToBounds(true);
  selectedBorder_ = std::make_shared<platform::ui::View>();
  selectedBorder_->setBackgroundColor(kSelectedRed);
  container_ = std::make_shared<platform::ui::View>();
  container_->setClipsToBounds(true);
  addSubview(borderContainer_);
  // The bar is added before the container, so it lies beneath the buttons and shows only where
  // they leave it uncovered.
  borderContainer_->addSubview(selectedBorder_);
  borderContainer_->addSubview(container_);
  auto theme = appTheme(this);
  for (const auto& item : items_) {
    auto button = std::make_shared<platform::ui::Button>();
    button->setTitle(item);
    if (theme) button->setTitleColor(theme->segmentControl()->colorText());
    button->titleLabel()->setFont(KWTheme::fontOfSize(14));
    container_->addSubview(button);
    buttons_.push_back(button);
  }
  // Runs once the buttons exist, so that the first one starts out selected.
  setSelectedSegmentIndex(0);
}

// The number of segments is fixed at construction: surplus titles are ignored, and segments
// without a new title keep their old one.
void KWSegmentedControl::setItemTitles(const std::vector<std::string>& titles) {
  for (size_t i = 0; i < titles.size() && i < buttons_.size(); ++i) {
    items_[i] = titles[i];
    buttons_[i]->setTitle(titles[i]);
  }
  setNeedsLayout();
}

// Recolours every button, not just the two that change, so it also serves to apply a new theme.
// Without a theme the index is still stored and announced.
void KWSegmentedControl::setSelectedSegmentIndex(uint64_t index) {
  selectedSegmentIndex_ = index;
  if (auto theme = appTheme(this)) {
    const auto& seg = *theme->segmentControl();
    for (size_t i = 0; i < buttons_.size(); ++i) {
      const bool selected = i == index;
      buttons_[i]->setTitleColor(selected ? kSelectedRed : seg.colorText());
      buttons_[i]->setBackgroundImage(
          KWTheme::imageForColor(selected ? seg.colorBGSelected() : seg.colorBG()));
    }
  }
  setNeedsLayout();
  // Sent even when the index is the same as before, for instance on a second tap or from
  // configureTheme, so subscribers must cope with repeats.
  changed_.sendNext(index);
}

void KWSegmentedControl::configureTheme() {
  auto theme = appTheme(this);
  if (!theme) return;
  borderContainer_->setBackgroundColor(theme->segmentControl()->colorBorder());
  for (const auto& button : buttons_) {
    // The highlighted look does not depend on the selection, so it is set here and not on each
    // change of segment.
    button->setBackgroundImage(KWTheme::imageForColor(theme->common()->colorBtnHighlighted()),
                               platform::ui::ControlStateHighlighted);
  }
  // Selecting the current index again repaints the normal state in the new theme's colours.
  setSelectedSegmentIndex(selectedSegmentIndex_);
}

platform::ui::Size KWSegmentedControl::sizeThatFits(platform::ui::Size size) const {
  double w = 0, h = 0;
  for (const auto& button : buttons_) {
    const auto s = button->sizeThatFits(size);
    w = std::max(w, s.width);
    h = std::max(h, s.height);
  }
  // All segments take the width of the widest title: widths of 30 and 50 give (50 + 40) * 2 = 180.
  // With no buttons the size is 0 by 0.
  return {(w + kTitleSpacing) * static_cast<double>(buttons_.size()), h};
}

platform::ui::Size KWSegmentedControl::intrinsicContentSize() const {
  // The largest double stands for no limit, so titles are measured at their natural size.
  const double big = std::numeric_limits<double>::max();
  return sizeThatFits({big, big});
}

// Works from the outside in, as the container's frame and both radii come from bounds set just
// before. Half the height as radius gives round ends.
void KWSegmentedControl::layoutSubviews() {
  View::layoutSubviews();
  const double p = KWTheme::pixel();
  borderContainer_->setFrame(bounds());
  borderContainer_->layer()->setCornerRadius(borderContainer_->bounds().height() / 2);
  container_->setFrame(borderContainer_->bounds().insetBy(2 * p, 2 * p));
  container_->layer()->setCornerRadius(container_->bounds().height() / 2);
  // Leaves before the division by the number of buttons.
  if (buttons_.empty()) return;
  const double w = bounds().width() / static_cast<double>(buttons_.size());
  const double h = container_->bounds().height();
  for (size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->setFrame({(w + 2 * p) * static_cast<double>(i), 0, w, h});
  }
  // The bar sticks out 2 * p on either side of its button. With three segments in 300 points and p
  // = 0.5, bar 1 spans 101 to 203, while its button, shifted by the container's inset of 1, spans
  // 102 to 202.
  selectedBorder_->setFrame({(w + 2 * p) * static_cast<double>(selectedSegmentIndex_), 0, w + 4 * p, h});
}

}  // namespace tolvan
