#pragma once
// The profile screens of one hub, as the member lists push them
// (ports/KWProfileScreens.h); the profiles' module provides it.

#include <memory>

#include "hub/KWScreenContext.h"
#include "ports/KWProfileScreens.h"

namespace tolvan {

class KWClientStream;

class KWProfileScreenMaker : public KWProfileScreens {
 public:
  explicit KWProfileScreenMaker(KWScreenContext context) : context_(std::move(context)) {}
  std::shared_ptr<platform::ui::ViewController> makeProfileOf(
      const std::shared_ptr<KWUserVM>& user, const std::shared_ptr<KWDiscussionVM>& discussion) override;

 private:
  KWScreenContext context_;
};

}  // namespace tolvan
