#pragma once
// The single picture of an avatar, and the initials a user without one
// shows on a colour of its own. Lists show a row of these: the initials'
// circle is filled, clipped and ringed, which costs more to rasterise than
// the rest of a chat row, and users share a handful of colours and
// initials. So while it shows no picture its look (colour, ring, initials
// and their font) is its key in the renderer's look cache, and each look is
// drawn once and copied after that.

#include <memory>
#include <vector>

#include "platform/ui/Forward.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LookCoversSubviews.h"

namespace tolvan {

class KWAvatarImageView : public platform::ui::ImageView, public platform::ui::LookCoversSubviews {
 public:
  KWAvatarImageView() = default;
  std::string className() const override { return "ImageView"; }

  // The label of the initials, the one subview this view may have.
  void setInitialsLabel(std::shared_ptr<platform::ui::Label> label) { initials_ = std::move(label); }

  // Names the initials too (LookCoversSubviews).
  bool lookKey(std::vector<double>& key) const override;

 private:
  std::weak_ptr<platform::ui::Label> initials_;
};

}  // namespace tolvan
