#pragma once
// The script UI's native view "KWTournament": each options value that is not
// equal to the last one replaces the tournament home it shows with a new
// one, laid out over the whole view. The home is not a child screen; its
// appearance follows the wrapper's place in a window. The assembly gives the
// wrapper the maker of the home.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"
#include "tournaments/data/KWTournamentOpts.h"

namespace tolvan {

class KWTournamentHomeViewController;

class KWRCTTournamentWrapperView : public platform::ui::View {
 public:
  static constexpr const char* kNativeViewName = "KWTournament";
  // The portal page's tab (its accessibility identifier) the script shows
  // this view in.
  static constexpr const char* kPortalTabID = "portal.tab.tournament";
  using HomeMaker = std::function<std::shared_ptr<KWTournamentHomeViewController>(const KWTournamentOpts&)>;

  explicit KWRCTTournamentWrapperView(HomeMaker maker);
  ~KWRCTTournamentWrapperView() override;
  std::string className() const override { return "KWRCTTournamentWrapperView"; }

  const std::optional<KWTournamentOpts>& opts() const { return opts_; }
  void setOpts(const KWTournamentOpts& opts);
  const std::shared_ptr<KWTournamentHomeViewController>& tournamentVC() const { return tournamentVC_; }

  void layoutSubviews() override;
  void didMoveToWindow() override;

 private:
  HomeMaker maker_;
  std::optional<KWTournamentOpts> opts_;
  std::shared_ptr<KWTournamentHomeViewController> tournamentVC_;
};

}  // namespace tolvan
