/*
 * Declares the colour set that tournament views read through the app theme. The constructor picks
 * the values for one theme type, and the accessors and the JSON export both read those same
 * fields. There are no setters, so other colours come from a module built for the other type.
 */
#pragma once
// The theme values of the area "tournament" for one theme type (dark 0, light 1):
// the tournaments' own area of the app theme (`theme.module<KWThemeTournament>()`),
// which the feature's module registers with the theme manager for the
// script runtime's export.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

// Views fetch this module afresh in their configureTheme(), as the date header does, so that they
// pick up the colours of the theme then in force.
class KWThemeTournament : public KWThemeModule {
 public:
  explicit KWThemeTournament(KWThemeType type);

  // A string literal, so the pointer stays valid after the module is gone.
  const char* moduleName() const override { return "tournament"; }
  nlohmann::json kw_themeJSON() const override;

  // The accessors return references into the module. Copy the colour if it has to outlive the
  // module.
  const platform::ui::Color& colorMatchDetailBtnBorder() const { return colorMatchDetailBtnBorder_; }
  const platform::ui::Color& characterBgColor() const { return characterBgColor_; }
  const platform::ui::Color& characterTitleColor() const { return characterTitleColor_; }
  const platform::ui::Color& statsGrey() const { return statsGrey_; }
  const platform::ui::Color& winningBlue() const { return winningBlue_; }
  const platform::ui::Color& losingRed() const { return losingRed_; }
  const platform::ui::Color& winnerTextColor() const { return winnerTextColor_; }
  const platform::ui::Color& spacerColor() const { return spacerColor_; }
  const platform::ui::Color& heroPlaceholderColor() const { return heroPlaceholderColor_; }
  const platform::ui::Color& todayHeaderColor() const { return todayHeaderColor_; }
  const platform::ui::Color& todayTextColor() const { return todayTextColor_; }
  const platform::ui::Color& todayBorderColor() const { return todayBorderColor_; }
  const platform::ui::Color& liveTextColor() const { return liveTextColor_; }
  const platform::ui::Color& bannerTitleColor() const { return bannerTitleColor_; }

 private:
  // The constructor assigns these in its body; a field left out there would keep the default
  // Color.
  platform::ui::Color colorMatchDetailBtnBorder_;
  platform::ui::Color characterBgColor_;
  platform::ui::Color characterTitleColor_;
  platform::ui::Color statsGrey_;
  platform::ui::Color winningBlue_;
  platform::ui::Color losingRed_;
  platform::ui::Color winnerTextColor_;
  platform::ui::Color spacerColor_;
  platform::ui::Color heroPlaceholderColor_;
  platform::ui::Color todayHeaderColor_;
  platform::ui::Color todayTextColor_;
  platform::ui::Color todayBorderColor_;
  platform::ui::Color liveTextColor_;
  platform::ui::Color bannerTitleColor_;
};

}  // namespace tolvan
