#pragma once
// A screen or container whose red dots (unseen-news markers) are watched:
// it names the red-dot ids it shows.

#include <string>
#include <vector>

namespace tolvan {

class KWRedDotable {
 public:
  virtual ~KWRedDotable() = default;
  virtual std::vector<std::string> redDotIDsToObserve() const = 0;
};

}  // namespace tolvan
