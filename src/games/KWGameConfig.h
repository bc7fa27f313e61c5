#pragma once
// A game's portal configuration: what its portal page holds (title, bars,
// tabs and sub-tabs, the "more" menu, the landing tab), as the portal script
// loaded it from the address the content info gives. Native features read it
// to learn whether a game has a forum tab and which tabs need a login; a
// feature with a section of its own (its look in the game's portal) reads
// that section itself (`section`). The script host keeps one per game.
//
// Mapping (`fromJSON`): a model fails on a value of its own that does not
// convert (a URL text that is no URL, a "title" that is no text or number);
// a nested object or list that fails only empties that field (one bad tab
// empties `tabs`) and is reported beside the configuration, which is still
// kept. A colour that is no colour is simply absent.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Color.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/URL.h"
#include "ports/KWForumOpts.h"
#include "webapi/KWJSONModel.h"

namespace tolvan {

class KWThemedNavigationBarColors;

struct KWGameConfigNavBar {
  std::optional<platform::Color> bgColor;
  std::optional<platform::Color> fgColor;  // the title
  std::optional<platform::URL> homeButtonIcon;
  std::optional<platform::Color> backButtonColor;
  KW_JSON_MODEL(KWGameConfigNavBar)
};

struct KWGameConfigTabBar {
  std::optional<platform::Color> bgColor;
  std::optional<platform::Color> nameColor;
  std::optional<platform::Color> nameColorSelected;
  KW_JSON_MODEL(KWGameConfigTabBar)
};

struct KWGameConfigSubTabBar {
  std::optional<platform::Color> nameColor;
  std::optional<platform::Color> nameColorSelected;
  std::optional<platform::Color> bgColor;
  std::optional<platform::URL> bgImage;
  KW_JSON_MODEL(KWGameConfigSubTabBar)
};

// A tab, a sub-tab or an item of the "more" menu.
struct KWGameConfigTab {
  std::string name;
  std::optional<platform::URL> icon;
  std::optional<platform::URL> iconSelected;
  // Native code knows "Forum", "ForumV2" and "Tabs" (its content is its
  // sub-tabs); the other types are the portal script's.
  std::string type;
  std::optional<platform::URL> url;
  std::optional<platform::Color> scrollBgColor;
  // True: the tab needs a signed-in user; absent or false: it does not.
  std::optional<bool> requireLogin;
  std::vector<KWGameConfigTab> subtabs;
  std::optional<KWGameConfigSubTabBar> subtabBar;
  std::optional<KWForumOpts> forum;
  KW_JSON_MODEL(KWGameConfigTab)

  bool needsLogin() const { return requireLogin.value_or(false); }
};

struct KWGameConfigMore {
  std::string name;
  std::optional<platform::URL> icon;
  std::optional<platform::URL> iconSelected;
  std::optional<platform::Color> bgColor;
  std::optional<platform::Color> nameColor;
  std::optional<platform::Color> arrowColor;
  std::optional<platform::Color> dividerColor;
  std::vector<KWGameConfigTab> items;
  std::optional<platform::Color> itemBgColor;
  std::optional<platform::Color> itemPressedBgColor;
  KW_JSON_MODEL(KWGameConfigMore)
};

struct KWGameConfigLandingTab {
  std::optional<double> index;
  std::string start;
  std::string end;
  KW_JSON_MODEL(KWGameConfigLandingTab)
};

struct KWGameConfig;
struct KWGameConfigMapping;

struct KWGameConfig {
  using NavBar = KWGameConfigNavBar;

  std::string title;
  // An absent bar, menu or look is an empty one.
  KWGameConfigNavBar navBar;
  std::optional<KWGameConfigTabBar> tabBar;
  std::vector<KWGameConfigTab> tabs;
  std::optional<KWGameConfigMore> more;
  std::optional<KWGameConfigLandingTab> landingTab;
  KW_JSON_MODEL(KWGameConfig)

  // The configuration of a document, and the first field error met (a field
  // emptied); no configuration for a document that is no JSON object or
  // whose own values do not convert.
  static KWGameConfigMapping fromJSON(const nlohmann::json& document);
  // The configuration as the script receives it (the same keys, the
  // sections the features read among them).
  nlohmann::json toJSON() const;
  // The object under `key` in the document the configuration was mapped
  // from; null when it has none there.
  const nlohmann::json* section(std::string_view key) const;

  // The document as mapped, for the sections the model does not read.
  std::shared_ptr<const nlohmann::json> document;

  // The first tab of this type (exact), looking into the sub-tabs of each
  // "Tabs" tab before the next tab; sub-tabs of sub-tabs are not searched.
  const KWGameConfigTab* tabWithType(const std::string& type) const;
  const KWGameConfigTab* forumTab() const { return tabWithType("Forum"); }
  const KWGameConfigTab* forumV2Tab() const { return tabWithType("ForumV2"); }
  bool hasNativeForum() const { return forumTab() != nullptr; }
  // Some tab or sub-tab shows without a login.
  bool hasTabWithoutLogin() const;
  // The portal bar's colours (ui/screens/KWThemedNavigationBar.h).
  KWThemedNavigationBarColors navBarColors() const;
};

struct KWGameConfigMapping {
  std::optional<KWGameConfig> config;
  std::optional<platform::Error> error;
};

// A game's configuration with its id, for the themed lucky-draw screen.
struct KWGameConfigAndID {
  KWGameConfig config;
  uint32_t gameID = 0;
};

}  // namespace tolvan
