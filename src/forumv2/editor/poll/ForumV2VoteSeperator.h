#pragma once
// The band between the poll panel's sections: a hairline, a 10-point body
// and a hairline.

#include <memory>

#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class ForumV2VoteSeperator : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kBodyHeight = 10;

  // Registered with the theme manager and themed.
  static std::shared_ptr<ForumV2VoteSeperator> create();
  ForumV2VoteSeperator();
  std::string className() const override { return "ForumV2VoteSeperator"; }

  // Two hairlines and the body, at any width.
  static double preferredHeight();
  void layoutBands();
  void layoutSubviews() override { layoutBands(); }
  void configureTheme() override;

  platform::ui::View& top() const { return *top_; }
  platform::ui::View& body() const { return *body_; }
  platform::ui::View& btm() const { return *btm_; }

 private:
  std::shared_ptr<platform::ui::View> top_, body_, btm_;
};

}  // namespace tolvan
