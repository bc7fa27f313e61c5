#pragma once
// Whether the signed-in user's account is linked to Facebook, as the screens
// that offer the link read it. The session's user manager provides it.

namespace tolvan {

class KWFacebookLink {
 public:
  virtual ~KWFacebookLink() = default;
  // False without a signed-in user.
  virtual bool isFacebookConnected() = 0;
};

}  // namespace tolvan
