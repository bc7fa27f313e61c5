#pragma once
// A search bar in the theme's look: the search icon, the field background of
// the theme in force and the field text in the common primary text colour.

#include <memory>
#include <string>

#include "platform/ui/SearchBar.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWAppTheme;

class KWThemedSearchBar : public platform::ui::SearchBar, public KWThemeable {
 public:
  // Clear background, registered with the theme manager, themed once.
  static std::shared_ptr<KWThemedSearchBar> create(const platform::ui::Rect& frame);
  explicit KWThemedSearchBar(const platform::ui::Rect& frame);
  std::string className() const override { return "KWThemedSearchBar"; }

  void configureTheme() override;
  // The text colour of themed search bars' fields, refreshed each time the
  // theme manager builds an app theme; bars apply it when they are themed
  // or shown.
  static void updateTheme(const KWAppTheme& theme);
  platform::ui::Color fieldTextColor() const;
  void didMoveToWindow() override;

  const std::string& searchIconName() const { return searchIconName_; }
  const std::string& searchFieldBackgroundName() const { return searchFieldBackgroundName_; }
  platform::ui::Point searchIconOffset() const { return {0, 1}; }
  platform::ui::Point searchTextOffset() const { return {5, 1}; }

 private:
  std::string searchIconName_;
  std::string searchFieldBackgroundName_;
};

}  // namespace tolvan
