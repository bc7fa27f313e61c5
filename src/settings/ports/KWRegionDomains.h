#pragma once
// The domain code a region's regional hosts carry ("in.th" for TH), as the
// features whose servers stand in every region join it into their host. The
// session's settings manager provides it.

#include <string>

namespace tolvan {

class KWRegionDomains {
 public:
  virtual ~KWRegionDomains() = default;
  virtual std::string domainCodeForRegion(const std::string& region) const = 0;
};

}  // namespace tolvan
