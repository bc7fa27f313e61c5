#pragma once
// One share target in the share screens: an icon (55 × 55) over a short
// title, reporting every tap, on itself or on its icon, to the owner's
// handler with the target's platform; a tap on the title counts as one on
// the button. The owner decides what a tap does. Colours are taken once, at
// creation (the button does not follow later theme changes).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Disposable.h"
#include "platform/ui/Control.h"
#include "sharing/KWShareItemPlatform.h"

namespace platform::ui {
class Button;
class Image;
class Label;
}  // namespace platform::ui

namespace tolvan {

struct KWShareButtonModel {
  KWShareItemPlatform platform = KWShareItemPlatformChat;
  std::string title;
  std::shared_ptr<platform::ui::Image> icon;
};

class KWShareButton : public platform::ui::Control {
 public:
  static constexpr double kIconSide = 55;
  using TapHandler = std::function<void(KWShareItemPlatform)>;

  // The only way to make one.
  static std::shared_ptr<KWShareButton> create(KWShareItemPlatform platform, std::string title,
                                               std::shared_ptr<platform::ui::Image> icon, TapHandler onTap);
  class ConstructionKey {
    ConstructionKey() = default;
    friend class KWShareButton;
  };
  KWShareButton(ConstructionKey, KWShareButtonModel model, TapHandler onTap);
  std::string className() const override { return "KWShareButton"; }

  const KWShareButtonModel& model() const { return model_; }
  const std::shared_ptr<platform::ui::Label>& platformLabel() const { return platformLabel_; }
  const std::shared_ptr<platform::ui::Button>& platformIcon() const { return platformIcon_; }

 private:
  void didTap();

  KWShareButtonModel model_;
  TapHandler onTap_;
  std::shared_ptr<platform::ui::Label> platformLabel_;
  std::shared_ptr<platform::ui::Button> platformIcon_;
  platform::Subscription selfTap_, iconTap_;
};

}  // namespace tolvan
