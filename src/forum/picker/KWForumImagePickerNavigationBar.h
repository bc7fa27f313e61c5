#pragma once
// The picker's own bar: a strip under the status bar, then the 44-point
// content: cancel on the left, the tappable album title (the album's name
// over the hint "ky_tap_change" and a down arrow) in the middle, done on the
// right (disabled until the picker enables it), and a one-pixel divider
// along the bottom. Without photo access the title and done go and
// "ky_select_image" stands in the middle. `setHideDone` (the chat picker)
// takes effect at the next `setHasPermission`.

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

  std::string albumName() const;
  void setAlbumName(const std::string& name);
  bool hasPermission() const { return hasPermission_; }
  void setHasPermission(bool granted);
  bool hideDone() const { return hideDone_; }
  // Stored only: shown at the next setHasPermission.
  void setHideDone(bool hide) { hideDone_ = hide; }

  platform::ui::Button& done() const { return *done_; }
  platform::ui::Button& cancel() const { return *cancel_; }
  platform::ui::Control& titleControl() const;
  platform::ui::View& statusBarOverlay() const { return *statusBarOverlay_; }
  platform::ui::View& contentView() const { return *contentView_; }
  platform::ui::Label& albumLabel() const { return *albumNameLbl_; }
  platform::ui::Label& noAccessLabel() const { return *lblSelectImage_; }
  platform::ui::View& tapHereView() const { return *tapHereView_; }
  platform::ui::Label& tapHereToChange() const { return *tapHereToChange_; }
  platform::ui::ImageView& downArrow() const { return *downArrow_; }
  platform::ui::View& bottomDivider() const { return *bottomDivider_; }

  rx::Signal<rx::Unit> didTapCancel() { return didTapCancel_.signal(); }
  rx::Signal<rx::Unit> didTapTitle() { return didTapTitle_.signal(); }
  rx::Signal<rx::Unit> didTapDone() { return didTapDone_.signal(); }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::View> statusBarOverlay_;
  std::shared_ptr<platform::ui::View> contentView_;
  std::shared_ptr<platform::ui::Button> cancel_;
  std::shared_ptr<platform::ui::Button> done_;
  std::shared_ptr<platform::ui::Control> titleView_;
  std::shared_ptr<platform::ui::Label> albumNameLbl_;
  std::shared_ptr<platform::ui::Label> lblSelectImage_;
  std::shared_ptr<platform::ui::View> tapHereView_;
  std::shared_ptr<platform::ui::Label> tapHereToChange_;
  std::shared_ptr<platform::ui::ImageView> downArrow_;
  std::shared_ptr<platform::ui::View> bottomDivider_;
  bool hasPermission_;
  bool hideDone_ = false;
  rx::Subject<rx::Unit> didTapCancel_;
  rx::Subject<rx::Unit> didTapTitle_;
  rx::Subject<rx::Unit> didTapDone_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
