#pragma once
// One shortcut of the Me tab's forum bar: its icon, its title (already a
// phrase), the count in its red badge (0: no badge) and what a tap does.
// Immutable once made.

#include <cstdint>
#include <functional>
#include <string>

namespace tolvan {

class KWMeForumBarItem {
 public:
  using Action = std::function<void()>;

  KWMeForumBarItem(std::string iconName, std::string title, uint64_t notifCount, Action onTap)
      : iconName_(std::move(iconName)),
        title_(std::move(title)),
        notifCount_(notifCount),
        onTap_(std::move(onTap)) {}
  KWMeForumBarItem(std::string iconName, std::string title, Action onTap)
      : KWMeForumBarItem(std::move(iconName), std::move(title), 0, std::move(onTap)) {}

  const std::string& iconName() const { return iconName_; }
  const std::string& title() const { return title_; }
  uint64_t notifCount() const { return notifCount_; }
  const Action& onTap() const { return onTap_; }

 private:
  std::string iconName_;
  std::string title_;
  uint64_t notifCount_;
  Action onTap_;
};

}  // namespace tolvan
