#pragma once
// One inline picture of the editor's content: the picture at the full text
// width with 10 points above and below, and two small buttons on it (edit
// and delete); a tap anywhere reports itself. The editor wraps the view in
// a KWViewAttachment, so it stands as one character of the text.
//
// The view keeps the address its picture was loaded from, also while that
// picture is still on its way, so a loaded post's picture keeps its
// attachment when sent again.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "media/model/KWImageOrAsset.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class ImageView;
}

namespace tolvan {

class KWLayoutableButton;

class ForumV2ImageAttachmentView : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kPadding = 10;
  static constexpr double kButtonSide = 40;
  static constexpr const char* kEditID = "ForumV2ImageAttachmentView.edit";
  static constexpr const char* kDeleteID = "ForumV2ImageAttachmentView.delete";

  static std::shared_ptr<ForumV2ImageAttachmentView> create();
  ForumV2ImageAttachmentView();  // for make_shared; use create()
  std::string className() const override { return "ForumV2ImageAttachmentView"; }

  const std::optional<KWImageOrAsset>& image() const { return image_; }
  // Shows the picture (its full-resolution form, once loaded); absent changes nothing on screen.
  void setImage(std::optional<KWImageOrAsset> image);
  // The address of a remote picture not yet (or never) arrived.
  const std::optional<std::string>& pendingURL() const { return pendingURL_; }
  void setPendingURL(std::optional<std::string> url) { pendingURL_ = std::move(url); }

  // w ÷ iw × ih + 2 × padding; a picture without width (or height) gets a square.
  static double heightForWidth(double width, platform::ui::Size imageSize);

  std::function<void()> onTapEdit = [] {};
  std::function<void()> onTapDelete = [] {};
  std::function<void()> onTap = [] {};

  const std::shared_ptr<platform::ui::ImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<KWLayoutableButton>& editBtn() const { return editBtn_; }
  const std::shared_ptr<KWLayoutableButton>& trashBtn() const { return trashBtn_; }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  void setUp();

  std::optional<KWImageOrAsset> image_;
  std::optional<std::string> pendingURL_;
  std::shared_ptr<platform::ui::ImageView> imageView_;
  std::shared_ptr<KWLayoutableButton> editBtn_;
  std::shared_ptr<KWLayoutableButton> trashBtn_;
  uint64_t loadGeneration_ = 0;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
