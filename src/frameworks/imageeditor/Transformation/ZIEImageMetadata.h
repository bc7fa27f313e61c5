#pragma once
// What one render pass learned about the geometry: the rotation's matrix
// and the origin that normalize moved to (0, 0). Created per pass.

#include "platform/ui/Geometry.h"

namespace tolvan {

struct ZIEImageMetadata {
  platform::ui::AffineTransform appliedAffineTransform;
  double translateX = 0;
  double translateY = 0;
};

}  // namespace tolvan
