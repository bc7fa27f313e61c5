/*
 * Builds the module of each app area for one theme type and exports them as one JSON object. The
 * constructor files the registered features' modules twice: in a map by class, used for lookups,
 * and in a list in registration order, used for the export. A lookup that misses the map builds
 * the module then and stores it only there, so earlier lookups never change what is exported. The
 * mutex guards the map after construction; the list and the built-in modules are only read from
 * then on.
 */
#include "ui/theme/KWAppTheme.h"

#include <nlohmann/json.hpp>

#include "ui/theme/KWThemeAssetEdit.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeCell.h"
#include "ui/theme/KWThemeChat.h"
#include "ui/theme/KWThemeChatMessage.h"
#include "ui/theme/KWThemeComment.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeContact.h"
#include "ui/theme/KWThemeContentCreateBottomBar.h"
#include "ui/theme/KWThemeFB.h"
#include "ui/theme/KWThemeForum.h"
#include "ui/theme/KWThemeHud.h"
#include "ui/theme/KWThemeInput.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeLoading.h"
#include "ui/theme/KWThemeLoginSignup.h"
#include "ui/theme/KWThemeMe.h"
#include "ui/theme/KWThemeNavigationBar.h"
#include "ui/theme/KWThemePassword.h"
#include "ui/theme/KWThemePopover.h"
#include "ui/theme/KWThemeSegmentControl.h"
#include "ui/theme/KWThemeShare.h"
#include "ui/theme/KWThemeSwitch.h"

namespace tolvan {

KWAppTheme::KWAppTheme(KWThemeType type,
                       const std::vector<std::shared_ptr<const KWThemeModuleMaker>>& features)
    : KWThemeModule(type) {
  avatar_ = std::make_shared<const KWThemeAvatar>(type);
  assetEdit_ = std::make_shared<const KWThemeAssetEdit>(type);
  fb_ = std::make_shared<const KWThemeFB>(type);
  cell_ = std::make_shared<const KWThemeCell>(type);
  chat_ = std::make_shared<const KWThemeChat>(type);
  chatMessage_ = std::make_shared<const KWThemeChatMessage>(type);
  comment_ = std::make_shared<const KWThemeComment>(type);
  common_ = std::make_shared<const KWThemeCommon>(type);
  contact_ = std::make_shared<const KWThemeContact>(type);
  contentCreateBottomBar_ = std::make_shared<const KWThemeContentCreateBottomBar>(type);
  forum_ = std::make_shared<const KWThemeForum>(type);
  hud_ = std::make_shared<const KWThemeHud>(type);
  input_ = std::make_shared<const KWThemeInput>(type);
  live_ = std::make_shared<const KWThemeLive>(type);
  loginSignup_ = std::make_shared<const KWThemeLoginSignup>(type);
  loading_ = std::make_shared<const KWThemeLoading>(type);
  me_ = std::make_shared<const KWThemeMe>(type);
  navBar_ = std::make_shared<const KWThemeNavigationBar>(type);
  password_ = std::make_shared<const KWThemePassword>(type);
  popover_ = std::make_shared<const KWThemePopover>(type);
  segmentControl_ = std::make_shared<const KWThemeSegmentControl>(type);
  share_ = std::make_shared<const KWThemeShare>(type);
  switchTheme_ = std::make_shared<const KWThemeSwitch>(type);
  for (const auto& maker : features) {
    // The first maker of a class wins. Without this check a second one would leave the map
    // unchanged but still add its module to the list, and the export would show that module
    // instead of the one lookups return.
    if (!maker || features_.count(maker->moduleType())) continue;
    auto module = maker->make(type);
    // A maker that returns null leaves no trace, so the export can use the list's entries without
    // a check, and a later lookup of that class builds the module with its default maker.
    if (!module) continue;
    // The map copies the pointer before the list moves it away; in the other order the map would
    // hold null.
    features_.emplace(maker->moduleType(), module);
    registered_.push_back(std::move(module));
  }
}

KWAppTheme::~KWAppTheme() = default;

nlohmann::json KWAppTheme::kw_themeJSON() const {
  nlohmann::json json = nlohmann::json::object();
  const KWThemeModule* modules[] = {avatar_.get(),
                                    assetEdit_.get(),
                                    fb_.get(),
                                    cell_.get(),
                                    chat_.get(),
                                    chatMessage_.get(),
                                    comment_.get(),
                                    common_.get(),
                                    contact_.get(),
                                    contentCreateBottomBar_.get(),
                                    forum_.get(),
                                    hud_.get(),
                                    input_.get(),
                                    live_.get(),
                                    loginSignup_.get(),
                                    loading_.get(),
                                    me_.get(),
                                    navBar_.get(),
                                    password_.get(),
                                    popover_.get(),
                                    segmentControl_.get(),
                                    share_.get(),
                                    switchTheme_.get()};
  // Entries are keyed by module name, so names must differ: a feature module named "common" would
  // replace the built-in entry, because features are written second.
  for (const KWThemeModule* module : modules) json[module->moduleName()] = module->kw_themeJSON();
  for (const auto& module : registered_) json[module->moduleName()] = module->kw_themeJSON();
  return json;
}

std::shared_ptr<const KWThemeModule> KWAppTheme::featureModule(std::type_index type,
                                                               const KWThemeModuleMaker& maker) const {
  // Held while the module is built too, so two threads asking for one class at once get the same
  // object. The mutex is not recursive, so a module's constructor must not ask this theme for a
  // module.
  std::lock_guard lock(featureMutex_);
  auto found = features_.find(type);
  if (found != features_.end()) return found->second;
  auto module = maker.make(themeType());
  features_.emplace(type, module);
  return module;
}

nlohmann::json KWAppTheme::JSON() const {
  return kw_themeJSON();
}

}  // namespace tolvan
