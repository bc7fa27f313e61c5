#pragma once
// The gift services of the live screens' tests: a user is signed in unless
// signedIn says otherwise, the region is region_, a top-up is counted and
// there is no list of quantities (the picker's built-in ones).

#include <functional>
#include <string>

#include "live/gifts/KWTVGiftServices.h"
#include "util/KWErrorUtility.h"

namespace tolvan::testing {

class KWTVTestGiftServices : public KWTVGiftServices {
 public:
  std::string region() override { return region_; }
  void openTopup() override { ++topups_; }
  bool isSignedIn() override { return signedIn ? signedIn() : true; }
  rx::Signal<GiftSendQuantityList> quantityList() override {
    return rx::Signal<GiftSendQuantityList>::error(KWErrorUtility::nilResultError());
  }

  std::function<bool()> signedIn;
  std::string region_;
  int topups_ = 0;
};

}  // namespace tolvan::testing
