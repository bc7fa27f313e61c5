#pragma once
// Small pieces every view of the match screen shares: the colour of a team
// in a round, labels in the app font, the size a view asks for, and icon
// loads whose result is handed back with the URL that was loaded, so a cell
// can drop a picture meant for what it showed before.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {
class Image;
class Label;
class View;
}  // namespace platform::ui

namespace tolvan {

class KWAppTheme;
struct KWTournamentMatchDetailInfo;
struct KWTournamentMatchRound;

struct KWTournamentRoundTeamColors {
  platform::ui::Color team1;
  platform::ui::Color team2;
};

// A side's own colour name wins ("red" red, any other text blue); without
// one, team 1 is red when it trails on the match score, team 2 the other.
// `dimUnnamedInProgress`: a side without a colour name in a round being
// played takes the lighter text colour instead (the summary row's look).
// The colours are those of `theme` (the one of the list that shows them).
KWTournamentRoundTeamColors kwTournamentRoundTeamColors(const KWAppTheme& theme,
                                                        const KWTournamentMatchDetailInfo& match,
                                                        const KWTournamentMatchRound& round,
                                                        bool dimUnnamedInProgress);

std::shared_ptr<platform::ui::Label> kwTournamentLabel(double fontSize);
// The view's intrinsic size, with no metric read as 0.
platform::ui::Size kwTournamentNaturalSize(const platform::ui::View& view);

using KWTournamentIconDone =
    std::function<void(const std::shared_ptr<platform::ui::Image>& image, const std::string& loadedURL)>;
// Loads through the shared image manager, retrying URLs that failed before;
// `done` runs on the main loop, also without an image. An empty or
// malformed URL does not load.
void kwTournamentLoadIcon(const std::string& url, KWTournamentIconDone done);

}  // namespace tolvan
