/*
 * Stateless helpers for the match views: they pick the two team colours of a round, make labels,
 * clamp measured sizes and load icons. Results depend on the arguments and the theme passed in,
 * and only the icon load goes through a shared object.
 */
#include "tournaments/match/KWTournamentMatchLook.h"

#include <algorithm>

#include "platform/foundation/URL.h"
#include "platform/ui/Label.h"
#include "platform/webimage/WebImageManager.h"
#include "tournaments/data/KWTournamentMatchModels.h"
#include "tournaments/screens/KWThemeTournament.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"

namespace tolvan {

KWTournamentRoundTeamColors kwTournamentRoundTeamColors(const KWAppTheme& theme,
                                                        const KWTournamentMatchDetailInfo& match,
                                                        const KWTournamentMatchRound& round,
                                                        bool dimUnnamedInProgress) {
  const auto& t = *theme.module<KWThemeTournament>();
  const auto red = t.losingRed(), blue = t.winningBlue();
  const bool named1 = round.team1 && !round.team1->color.empty();
  const bool named2 = round.team2 && !round.team2->color.empty();
  // With no names and a score of 1 to 2, team 1 is red and team 2 blue. At 2 to 2 team 1 is not
  // behind, so it is blue and team 2 red.
  platform::ui::Color c1 = named1 ? (round.team1->color == "red" ? red : blue)
                                  : (match.team1Score < match.team2Score ? red : blue);
  platform::ui::Color c2 = named2 ? (round.team2->color == "red" ? red : blue) : (c1 == blue ? red : blue);
  if (dimUnnamedInProgress && round.roundState == KWTournamentMatchRoundStateInProgress) {
    // A named side keeps its colour: with team 1 named "red" and team 2 unnamed, only team 2 is
    // dimmed.
    if (!named1) c1 = theme.common()->primaryLighterTextColor();
    if (!named2) c2 = theme.common()->primaryLighterTextColor();
  }
  return {c1, c2};
}

std::shared_ptr<platform::ui::Label> kwTournamentLabel(double fontSize) {
  auto label = std::make_shared<platform::ui::Label>();
  label->setFont(KWTheme::fontOfSize(fontSize));
  return label;
}

// Negative metrics become 0, so callers can centre and subtract with the result directly.
platform::ui::Size kwTournamentNaturalSize(const platform::ui::View& view) {
  const auto s = view.intrinsicContentSize();
  return {std::max(0.0, s.width), std::max(0.0, s.height)};
}

// When nothing loads, `done` is never called, so the caller has to show its placeholder itself.
// The callback gets the string passed in here, not the URL the manager reports, so a cell can
// compare it with the one it asked for.
void kwTournamentLoadIcon(const std::string& url, KWTournamentIconDone done) {
  auto parsed = platform::URL::parse(url);
  if (url.empty() || !parsed) return;
  platform::webimage::WebImageManager::shared()->loadImage(
      *parsed, platform::webimage::WebImageRetryFailed,
      [url, done = std::move(done)](const std::shared_ptr<platform::ui::Image>& image,
                                    const std::optional<platform::Error>&, platform::webimage::ImageCacheType,
                                    const std::optional<platform::URL>&) { done(image, url); });
}

}  // namespace tolvan
