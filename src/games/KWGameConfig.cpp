/*
 * Maps a portal configuration between JSON and typed structs, tolerating damage inside nested
 * parts. The schemas declare strict fields, whose failure fails their struct, and soft ones, whose
 * failure empties just that field. Soft fields report through a thread-local pointer that fromJSON
 * aims at its own local for the length of one mapping. The source document stays attached to the
 * result, so that toJSON and section can serve keys the structs do not hold.
 */
#include "games/KWGameConfig.h"

#include <algorithm>
#include <iterator>

#include <nlohmann/json.hpp>

#include "ui/screens/KWThemedNavigationBar.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {
namespace {

// The first field error of the configuration being mapped on this thread;
// null outside fromJSON (a plain mapping drops them).
thread_local std::optional<platform::Error>* tGameConfigFieldError = nullptr;

void noteFieldError(const platform::Error& error) {
  // Keeps the first error only; later ones in the same mapping are dropped.
  if (tGameConfigFieldError && !*tGameConfigFieldError) *tGameConfigFieldError = error;
}

// A nested object or list whose failure empties only this field: the error
// is noted and the containing model maps on.
template <class M, class V>
KWJSONProperty kwSoftField(V M::*member, std::string key) {
  // The reader returns no error even on failure, which is what lets the containing model carry on.
  // Soft fields nest: a bad sub-tab empties its tab's subtabs, while that tab and its neighbours
  // stay.
  return kwMember(
      member, std::move(key),
      [](const nlohmann::json* value, V& out) -> KWJSONReadError {
        // Read into a local first, so a value that fails halfway never reaches the member. A
        // missing key leaves it default, an empty list or optional, and notes no error.
        V read{};
        if (value) {
          if (auto e = kwjson::Codec<V>::read(value, read)) {
            noteFieldError(*e);
            out = V{};
            return std::nullopt;
          }
        }
        out = std::move(read);
        return std::nullopt;
      },
      [](const V& v, nlohmann::json& out) { return kwjson::Codec<V>::write(v, out); });
}

// A sub-object that is there even when the JSON has none (an empty look).
template <class M, class V>
KWJSONProperty kwSoftObject(V M::*member, std::string key) {
  return kwMember(
      member, std::move(key),
      [](const nlohmann::json* value, V& out) -> KWJSONReadError {
        // Reset first, so both early returns below leave an empty object and nothing from an
        // earlier value.
        out = V{};
        if (!value) return std::nullopt;
        V read{};
        if (auto e = kwjson::Codec<V>::read(value, read)) {
          noteFieldError(*e);
          return std::nullopt;
        }
        out = std::move(read);
        return std::nullopt;
      },
      [](const V& v, nlohmann::json& out) { return kwjson::Codec<V>::write(v, out); });
}

}  // namespace

// A strict property that does not convert fails its whole struct, and the soft field around it
// absorbs that. A homeButtonIcon that is no URL thus empties navBar, while title and tabs stay.
KW_JSON_SCHEMA(KWGameConfigNavBar, kwProperty(&KWGameConfigNavBar::bgColor, "bgColor"),
               kwProperty(&KWGameConfigNavBar::fgColor, "fgColor"),
               kwProperty(&KWGameConfigNavBar::homeButtonIcon, "homeButtonIcon"),
               kwProperty(&KWGameConfigNavBar::backButtonColor, "backButtonColor"))

KW_JSON_SCHEMA(KWGameConfigTabBar, kwProperty(&KWGameConfigTabBar::bgColor, "bgColor"),
               kwProperty(&KWGameConfigTabBar::nameColor, "nameColor"),
               kwProperty(&KWGameConfigTabBar::nameColorSelected, "nameColorSelected"))

KW_JSON_SCHEMA(KWGameConfigSubTabBar, kwProperty(&KWGameConfigSubTabBar::nameColor, "nameColor"),
               kwProperty(&KWGameConfigSubTabBar::nameColorSelected, "nameColorSelected"),
               kwProperty(&KWGameConfigSubTabBar::bgColor, "bgColor"),
               kwProperty(&KWGameConfigSubTabBar::bgImage, "bgImage"))

KW_JSON_SCHEMA(KWGameConfigTab, kwProperty(&KWGameConfigTab::name, "name"),
               kwProperty(&KWGameConfigTab::icon, "icon"),
               kwProperty(&KWGameConfigTab::iconSelected, "iconSelected"),
               kwProperty(&KWGameConfigTab::type, "type"), kwProperty(&KWGameConfigTab::url, "url"),
               kwProperty(&KWGameConfigTab::scrollBgColor, "scrollBgColor"),
               kwProperty(&KWGameConfigTab::requireLogin, "requireLogin"),
               kwSoftField(&KWGameConfigTab::subtabs, "subtabs"),
               kwSoftField(&KWGameConfigTab::subtabBar, "subtabBar"),
               kwSoftField(&KWGameConfigTab::forum, "forum"))

KW_JSON_SCHEMA(KWGameConfigMore, kwProperty(&KWGameConfigMore::name, "name"),
               kwProperty(&KWGameConfigMore::icon, "icon"),
               kwProperty(&KWGameConfigMore::iconSelected, "iconSelected"),
               kwProperty(&KWGameConfigMore::bgColor, "bgColor"),
               kwProperty(&KWGameConfigMore::nameColor, "nameColor"),
               kwProperty(&KWGameConfigMore::arrowColor, "arrowColor"),
               kwProperty(&KWGameConfigMore::dividerColor, "dividerColor"),
               kwSoftField(&KWGameConfigMore::items, "items"),
               kwProperty(&KWGameConfigMore::itemBgColor, "itemBgColor"),
               kwProperty(&KWGameConfigMore::itemPressedBgColor, "itemPressedBgColor"))

KW_JSON_SCHEMA(KWGameConfigLandingTab, kwProperty(&KWGameConfigLandingTab::index, "index"),
               kwProperty(&KWGameConfigLandingTab::start, "start"),
               kwProperty(&KWGameConfigLandingTab::end, "end"))

// The keys the model reads; the document's others are the features' own
// sections, handed back to the script as they came.
constexpr std::string_view kGameConfigModelKeys[] = {"title", "navBar", "tabBar",
                                                     "tabs",  "more",   "landingTab"};

// The title is the one strict field here, so it alone can fail the whole configuration by its
// value. Keep these keys equal to kGameConfigModelKeys: a key missing from that list would have
// its model value overwritten by the raw one in toJSON, and a key only in the list would be lost
// from the output.
KW_JSON_SCHEMA(KWGameConfig, kwProperty(&KWGameConfig::title, "title"),
               kwSoftObject(&KWGameConfig::navBar, "navBar"), kwSoftField(&KWGameConfig::tabBar, "tabBar"),
               kwSoftField(&KWGameConfig::tabs, "tabs"), kwSoftField(&KWGameConfig::more, "more"),
               kwSoftField(&KWGameConfig::landingTab, "landingTab"))

KWGameConfigMapping KWGameConfig::fromJSON(const nlohmann::json& document) {
  KWGameConfigMapping mapping;
  std::optional<platform::Error> fieldError;
  // The previous target is saved and put back, so a mapping started inside another on the same
  // thread collects its own errors. Restoring before either return also keeps the pointer from
  // outliving the local it points to.
  auto* outer = tGameConfigFieldError;
  tGameConfigFieldError = &fieldError;
  auto mapped = KWJSONAdaptor::modelOfClass<KWGameConfig>(document);
  tGameConfigFieldError = outer;
  if (!mapped) {
    // The failure of the model itself takes precedence; a field error noted on the way is dropped,
    // and no configuration is returned.
    mapping.error = mapped.error();
    return mapping;
  }
  mapping.config = std::move(*mapped);
  // One full copy of the document, then shared unchanged by all copies of this configuration.
  mapping.config->document = std::make_shared<const nlohmann::json>(document);
  // May be set although a configuration is present, so whether the mapping succeeded is told by
  // config, not by error.
  mapping.error = std::move(fieldError);
  return mapping;
}

nlohmann::json KWGameConfig::toJSON() const {
  nlohmann::json out;
  // Model keys are written from the typed fields, so a field emptied in mapping does not come back
  // as its faulty original, and later changes to the fields show.
  KWJSONAdaptor::JSONDictionaryFromModel(*this, out);
  // A configuration not made by fromJSON may have no document; then only the model's keys are
  // written.
  if (document && document->is_object())
    for (const auto& [key, value] : document->items())
      if (std::find(std::begin(kGameConfigModelKeys), std::end(kGameConfigModelKeys), key) ==
          std::end(kGameConfigModelKeys))
        out[key] = value;
  return out;
}

const nlohmann::json* KWGameConfig::section(std::string_view key) const {
  if (!document || !document->is_object()) return nullptr;
  auto it = document->find(std::string(key));
  // A key holding a list, text or number counts as absent. The pointer leads into the shared
  // document and lasts as long as some configuration holds it.
  return it != document->end() && it->is_object() ? &*it : nullptr;
}

const KWGameConfigTab* KWGameConfig::tabWithType(const std::string& type) const {
  for (const auto& tab : tabs) {
    // The tab itself is tested before its sub-tabs, so asking for "Tabs" gives the container. The
    // result points into this configuration's tabs and does not survive a change to them.
    if (tab.type == type) return &tab;
    if (tab.type == "Tabs")
      for (const auto& sub : tab.subtabs)
        if (sub.type == type) return &sub;
  }
  return nullptr;
}

bool KWGameConfig::hasTabWithoutLogin() const {
  for (const auto& tab : tabs) {
    if (!tab.needsLogin()) return true;
    // Sub-tabs count whatever the tab's type, unlike in tabWithType, and one level deep. A "Tabs"
    // tab with requireLogin true and a sub-tab without the key gives true, as an absent key means
    // no login. No tabs at all gives false.
    for (const auto& sub : tab.subtabs)
      if (!sub.needsLogin()) return true;
  }
  return false;
}

KWThemedNavigationBarColors KWGameConfig::navBarColors() const {
  KWThemedNavigationBarColors colors;
  colors.bgColor = navBar.bgColor;
  // The bar's foreground colour becomes the title colour; homeButtonIcon is not passed on, as only
  // colours are taken.
  colors.titleColor = navBar.fgColor;
  colors.backButtonColor = navBar.backButtonColor;
  return colors;
}

}  // namespace tolvan
