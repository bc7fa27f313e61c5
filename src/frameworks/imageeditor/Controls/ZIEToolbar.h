/*
 * Pairs a toolbar view with the delegate interface that hears its taps. A bar is obtained from
 * make, which builds its buttons from the configuration; taps then go out through the delegate,
 * and the accessors expose the parts and the sizes found by the last layout.
 */
#pragma once
// The editor's row of tool buttons, one per tool the configuration enables,
// packed in a fixed order. Up to four share the width; with more, four and a
// half fit and the row scrolls.

#include <memory>
#include <vector>

#include "frameworks/imageeditor/Configuration/ZIEImageEditorConfigurationProtocol.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

namespace tolvan {

class ZIEToolbar;

// Receives a call for a tap on a tool's button, with the bar that was tapped. All the
// toolbarDidPress methods are pure, so an implementer must define them even for tools its
// configuration disables.
class ZIE_EXPORT ZIEToolbarDelegate {
 public:
  virtual ~ZIEToolbarDelegate() = default;
  virtual void toolbarDidPressRotate(ZIEToolbar&) = 0;
  virtual void toolbarDidPressCrop(ZIEToolbar&) = 0;
  virtual void toolbarDidPressBrightness(ZIEToolbar&) = 0;
  virtual void toolbarDidPressSaturation(ZIEToolbar&) = 0;
  virtual void toolbarDidPressContrast(ZIEToolbar&) = 0;
  virtual void toolbarDidPressBlur(ZIEToolbar&) = 0;
};

class ZIE_EXPORT ZIEToolbar : public platform::ui::View {
 public:
  static std::shared_ptr<ZIEToolbar> make(const platform::ui::Rect& frame,
                                          std::shared_ptr<ZIEImageEditorConfigurationProtocol> configuration);
  // Leaves the bar without buttons and its scroll view unattached; make completes both. It has to
  // be public for make_shared.
  ZIEToolbar(const platform::ui::Rect& frame,
             std::shared_ptr<ZIEImageEditorConfigurationProtocol> configuration);
  std::string className() const override { return "ZIEToolbar"; }

  void setDelegate(std::weak_ptr<ZIEToolbarDelegate> d) { delegate_ = std::move(d); }
  const std::vector<std::shared_ptr<platform::ui::Button>>& buttons() const { return buttons_; }
  const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<platform::ui::View>& toolbarContent() const { return content_; }
  double buttonWidth() const { return buttonWidth_; }
  double buttonHeight() const { return buttonHeight_; }

  void layoutSubviews() override;

 private:
  void setupToolbarContent();
  void setupScrollView();
  void insertButton(const std::string& image, void (ZIEToolbarDelegate::*action)(ZIEToolbar&));

  std::shared_ptr<ZIEImageEditorConfigurationProtocol> configuration_;
  // Weak, so the bar does not keep its delegate alive; once the delegate is gone, taps do nothing.
  std::weak_ptr<ZIEToolbarDelegate> delegate_;
  std::shared_ptr<platform::ui::ScrollView> scrollView_;
  std::shared_ptr<platform::ui::View> content_;
  std::vector<std::shared_ptr<platform::ui::Button>> buttons_;
  // Both stay 0 until the first layoutSubviews.
  double buttonWidth_ = 0, buttonHeight_ = 0;
};

}  // namespace tolvan
