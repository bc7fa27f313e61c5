#pragma once
// The general-rules panel both lucky-draw front ends show inside an alert:
// a title that never scrolls and, in a 200-point scroll area below it, the
// rules (every line of a paragraph but its first 14 points in) and the end
// note. 18 + title + 18 + 200 + 18 points high at its configured width.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWLuckyDrawDisclaimerView : public platform::ui::View {
 public:
  static constexpr double kGap = 18;
  static constexpr double kScrollHeight = 200;
  static constexpr double kHeadIndent = 14;

  explicit KWLuckyDrawDisclaimerView(const platform::ui::Rect& frame = {});
  std::string className() const override { return "KWLuckyDrawDisclaimerView"; }

  // The panel's own width (the front ends pass the alert's content width).
  void configureWidth(double width);
  platform::ui::TextAttributes detailAttribs() const;
  void configureConstraints();

  const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<platform::ui::View>& scrollViewContent() const { return scrollViewContent_; }
  const std::shared_ptr<platform::ui::Label>& detailLabel() const { return detailLabel_; }
  const std::shared_ptr<platform::ui::Label>& endNoteLabel() const { return endNoteLabel_; }

  platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
  platform::ui::Size intrinsicContentSize() const override;
  void layoutSubviews() override;

 private:
  double panelHeight(double width) const;

  std::optional<double> width_;
  std::shared_ptr<platform::ui::Label> titleLabel_;
  std::shared_ptr<platform::ui::ScrollView> scrollView_;
  std::shared_ptr<platform::ui::View> scrollViewContent_;
  std::shared_ptr<platform::ui::Label> detailLabel_;
  std::shared_ptr<platform::ui::Label> endNoteLabel_;
};

}  // namespace tolvan
