#pragma once
// The port through which the older forum's thread rows find the badge of a
// poster's forum rank: one icon per rank from 1. The forum profile manager
// of the newer forum keeps them and provides this port for the session; a
// hub without it shows no badges.

#include <memory>
#include <vector>

namespace platform::ui {
class Image;
}

namespace tolvan {

class KWForumRankIcons {
 public:
  virtual ~KWForumRankIcons() = default;
  // The icon of rank i + 1 at index i.
  virtual const std::vector<std::shared_ptr<platform::ui::Image>>& profileRankIcon() const = 0;
};

}  // namespace tolvan
