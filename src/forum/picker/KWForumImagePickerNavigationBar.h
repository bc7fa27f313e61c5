#pragma once
// The picker's own bar: cancel on the left, the album's name with the hint
// "ky_tap_change" and a down arrow in the middle (a tap opens the album
// list), done on the right (disabled until something is chosen; hidden in
// the chat picker). Without photo access the title and done go and
// "ky_select_image" stands in the middle.

#include <memory>
#include <string>

#include "platform/foundation/Lifetime.h"
#include "platform/ui/View.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "rx/Unit.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class Button;
class Control;
class ImageView;
class Label;
}  // namespace platform::ui

namespace tolvan {

class KWForumImagePickerNavigationBar : public platform::ui::View, public KWThemeable {
 public:
  static std::shared_ptr<KWForumImagePickerNavigationBar> create(bool hasPermission);
  explicit KWForumImagePickerNavigationBar(bool hasPermission);
  std::string className() const override { return "KWForumImagePickerNavigationBar"; }

  // The themed navigation bar's height (with the status bar).
  static double requiredHeight();

  void setAlbumName(const std::string& name);
  void setHasPermission(bool granted);
  void setHideDone(bool hide);
  platform::ui::Button& done() const { return *done_; }
  platform::ui::Button& cancel() const { return *cancel_; }
  platform::ui::Control& titleControl() const;
  platform::ui::Label& albumLabel() const { return *albumLbl_; }
  platform::ui::Label& noAccessLabel() const { return *noAccessLbl_; }

  rx::Signal<rx::Unit> didTapCancel() { return didTapCancel_.signal(); }
  rx::Signal<rx::Unit> didTapTitle() { return didTapTitle_.signal(); }
  rx::Signal<rx::Unit> didTapDone() { return didTapDone_.signal(); }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::Button> cancel_;
  std::shared_ptr<platform::ui::Button> done_;
  std::shared_ptr<platform::ui::Control> title_;
  std::shared_ptr<platform::ui::Label> albumLbl_;
  std::shared_ptr<platform::ui::Label> hintLbl_;
  std::shared_ptr<platform::ui::ImageView> arrow_;
  std::shared_ptr<platform::ui::Label> noAccessLbl_;
  std::shared_ptr<platform::ui::View> divider_;
  bool hasPermission_;
  bool hideDone_ = false;
  rx::Subject<rx::Unit> didTapCancel_;
  rx::Subject<rx::Unit> didTapTitle_;
  rx::Subject<rx::Unit> didTapDone_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
