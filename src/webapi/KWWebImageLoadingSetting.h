#pragma once
// Whether in-app pages load their pictures: the user's data-saving switch
// (the settings' user setting manager provides it for the session). The web
// views' user agent says "no-img" when they should not, and the pages leave
// their pictures out.

namespace tolvan {

class KWWebImageLoadingSetting {
 public:
  virtual ~KWWebImageLoadingSetting() = default;
  virtual bool enableLoadImageInWebview() = 0;
};

}  // namespace tolvan
