#pragma once
// The Me tab: who is signed in (with the day/night switch), the forum
// shortcuts of the portal game, the user's games, the rows other features
// add (ui/ports/KWFeatureEntries.h, each in its own section), Facebook and
// settings, as element rows rebuilt whenever something they show changes
// (the current user, the red dots, the theme, an added row's decision). KWMeViewWrapper is the native view
// the portal page places under the name "KWMe".

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "games/screens/KWMeGameElement.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "profiles/screens/KWProfileScreenServices.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWClientStream;
class RZElementsDatasource;
class RZRootElement;
class RZSectionElement;

class KWMeView : public platform::ui::View, public KWThemeable, public KWMeGameElementDelegate {
 public:
  static constexpr const char* kNativeViewName = "KWMe";
  static constexpr const char* kFacebookRowKey = "me.facebook";
  static constexpr const char* kSettingsRowKey = "me.settings";
  static constexpr const char* kForumRowKey = "me.forum";

  static std::shared_ptr<KWMeView> create(KWScreenContext context);
  explicit KWMeView(KWScreenContext context);
  ~KWMeView() override;
  std::string className() const override { return "KWMeView"; }

  void fetchGames();
  void refresh();
  // Asks each added row whether it shows; each answer refreshes the rows.
  void checkAddedRowsForceUpdate(bool force);
  void configureTheme() override;
  void layoutSubviews() override;
  // A game app opens itself; any other game opens in the portal.
  void meGameElementDidTapInstall(KWMeGameElement& element) override;
  // Appends the forum shortcuts when the portal game's configuration has a forum tab.
  void addForumSectionIfNeededToSections(std::vector<std::shared_ptr<RZSectionElement>>& sections);

  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<RZElementsDatasource>& datasource() const { return datasource_; }
  const std::vector<KWMeGameItem>& games() const { return games_; }
  // The keys of the added rows that show now.
  const std::set<std::string>& shownAddedRows() const { return shownAddedRows_; }

 private:
  void setUp();
  void buildElements(RZRootElement& root);

  KWScreenContext context_;
  std::shared_ptr<platform::ui::TableView> tableView_;
  std::shared_ptr<RZElementsDatasource> datasource_;
  std::vector<KWMeGameItem> games_;
  std::set<std::string> shownAddedRows_;
  platform::Lifetime lifetime_;
};

class KWMeViewWrapper : public platform::ui::View {
 public:
  static std::shared_ptr<KWMeViewWrapper> create(KWScreenContext context);
  explicit KWMeViewWrapper(KWScreenContext context);
  std::string className() const override { return "KWMeViewWrapper"; }
  const std::shared_ptr<KWMeView>& me() const { return me_; }
  void layoutSubviews() override;

 private:
  std::shared_ptr<KWMeView> me_;
};

}  // namespace tolvan
