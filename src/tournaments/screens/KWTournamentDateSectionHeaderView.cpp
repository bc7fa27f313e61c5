/*
 * Builds and colours the header of one schedule day. The constructor fixes the text and adds the
 * views but sets no colours; initWithDate() then registers the header for theme changes and
 * colours it for the first time. Code that calls the constructor directly has to do those two
 * steps itself.
 */
#include "tournaments/screens/KWTournamentDateSectionHeaderView.h"

#include "platform/ui/Label.h"
#include "tournaments/screens/KWThemeTournament.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/DateFormatting.h"

namespace tolvan {

KWTournamentDateSectionHeaderView::KWTournamentDateSectionHeaderView(platform::WallTime date)
    : date_(date),
      lbl_(std::make_shared<platform::ui::Label>()),
      topBorder_(std::make_shared<platform::ui::View>()),
      bottomBorder_(std::make_shared<platform::ui::View>()) {
  const std::string second = isToday(date) ? kwPhraseOf(this, "ky_label_today") : formattedDateOfWeek(date);
  lbl_->setText(formattedDayAndMonth(date) + " " + second);
  lbl_->setTextAlignment(platform::ui::TextAlignment::Center);
  lbl_->setFont(KWTheme::fontOfSize(14));
  // The label fills the whole header, so it is added first and the hairlines lie above it.
  addSubview(lbl_);
  addSubview(topBorder_);
  addSubview(bottomBorder_);
}

std::shared_ptr<KWTournamentDateSectionHeaderView> KWTournamentDateSectionHeaderView::initWithDate(
    platform::WallTime date) {
  auto header = std::make_shared<KWTournamentDateSectionHeaderView>(date);
  // Registration takes the shared pointer as well, which does not exist yet inside the
  // constructor.
  kwRegisterThemeable(header.get(), header);
  header->configureTheme();
  return header;
}

void KWTournamentDateSectionHeaderView::configureTheme() {
  auto theme = kwAppThemeOf(this);
  if (isToday(date_)) {
    // The module is dereferenced unchecked, so the tournament theme has to be registered before a
    // header for today is coloured.
    const auto& tournament = *theme->module<KWThemeTournament>();
    setBackgroundColor(tournament.todayHeaderColor());
    lbl_->setTextColor(tournament.todayTextColor());
    topBorder_->setBackgroundColor(tournament.todayBorderColor());
    bottomBorder_->setBackgroundColor(tournament.todayBorderColor());
  } else {
    const auto& common = *theme->common();
    setBackgroundColor(common.tableGapColor());
    lbl_->setTextColor(common.primaryTextColor());
    // Cleared explicitly, because the same header may have had today's border colours from an
    // earlier call.
    topBorder_->setBackgroundColor(platform::ui::Color::clear());
    bottomBorder_->setBackgroundColor(platform::ui::Color::clear());
  }
}

void KWTournamentDateSectionHeaderView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const double pixel = KWTheme::pixel();
  lbl_->setFrame(b);
  topBorder_->setFrame(platform::ui::Rect{0, 0, b.size.width, pixel});
  // Lies inside the bottom edge: with a height of 30 and a pixel of 0.5 it starts at 29.5.
  bottomBorder_->setFrame(platform::ui::Rect{0, b.size.height - pixel, b.size.width, pixel});
}

}  // namespace tolvan
