#pragma once
// The script-UI wheel's board: three circle outlines (outer, thick and
// inner ring) over a clear background; the slice views are its subviews.

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace tolvan {

struct KWRCTSpinnerBoardViewParams {
  platform::ui::Color outerBorderColor = platform::ui::Color::clear();
  double outerBorderWidth = 0;
  platform::ui::Color thickBorderColor = platform::ui::Color::clear();
  double thickBorderWidth = 0;
  platform::ui::Color innerBorderColor = platform::ui::Color::clear();
  double innerBorderWidth = 0;

  // How far in the rings reach.
  double totalWidth() const { return outerBorderWidth + thickBorderWidth + innerBorderWidth; }
};

class KWRCTSpinnerBoardView : public platform::ui::View {
 public:
  KWRCTSpinnerBoardView();
  std::string className() const override { return "KWRCTSpinnerBoardView"; }

  const KWRCTSpinnerBoardViewParams& params() const { return params_; }
  void updateWithParams(const KWRCTSpinnerBoardViewParams& params);
  void drawContent(platform::ui::DrawContext& ctx) const override;

 private:
  KWRCTSpinnerBoardViewParams params_;
};

}  // namespace tolvan
