#pragma once
// The strip under a picture-in-picture window's player: the content's title
// and a second line, in the live theme's colours.

#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWTVPIPInfoView : public platform::ui::View {
 public:
  // Styles the two labels (16 and 12 points) and the strip's background.
  static std::shared_ptr<KWTVPIPInfoView> create(std::shared_ptr<platform::ui::Label> title,
                                                 std::shared_ptr<platform::ui::Label> subtitle);
  KWTVPIPInfoView(std::shared_ptr<platform::ui::Label> title, std::shared_ptr<platform::ui::Label> subtitle);
  std::string className() const override { return "KWTVPIPInfoView"; }
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::Label> title_, subtitle_;
};

}  // namespace tolvan
