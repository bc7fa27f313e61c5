#pragma once
// The profile screens of one hub, as the member lists push them
// (ports/KWProfileScreens.h); the profiles' module provides it.

#include <memory>

#include "ports/KWProfileScreens.h"

namespace tolvan {

class KWClientStream;

class KWProfileScreenMaker : public KWProfileScreens {
 public:
  explicit KWProfileScreenMaker(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}
  std::shared_ptr<platform::ui::ViewController> makeProfileOf(
      const std::shared_ptr<KWUserVM>& user, const std::shared_ptr<KWDiscussionVM>& discussion) override;

 private:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
