#pragma once
// The two recognizers behind the image view's touch reports: one fires as
// soon as a finger touches the view, the other when a touch ends or is
// cancelled. Neither ever blocks other recognizers on the view.

#include "frameworks/imageeditor/ZIEExport.h"
#include "platform/ui/GestureRecognizer.h"

namespace tolvan {

class ZIE_EXPORT ZIETouchDownGestureRecognizer : public platform::ui::GestureRecognizer {
 public:
  const char* className() const override { return "ZIETouchDownGestureRecognizer"; }
  void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
  void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
};

class ZIE_EXPORT ZIETouchUpGestureRecognizer : public platform::ui::GestureRecognizer {
 public:
  const char* className() const override { return "ZIETouchUpGestureRecognizer"; }
  void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
  void touchesCancelled(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
};

}  // namespace tolvan
