#pragma once
// Shows one picture by address over the whole screen, zoomable, on a dark
// veil; a tap anywhere or the close button gives the presenting screen its
// earlier presentation style back and dismisses. A long press offers to
// save a downloaded picture (never the broken-picture placeholder) to the
// photo album through the session's image manager.

#include <functional>
#include <memory>
#include <string>

#include "hub/KWScreenContext.h"
#include "platform/ui/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWImageURLZoomScrollView;
class KWLayoutableButton;

class KWSingleImagePresentViewController : public KWViewController {
 public:
  static constexpr const char* kCloseButtonID = "KWSingleImagePresent.close";
  static constexpr double kCloseButtonSide = 30;

  using Loader =
      std::function<void(const std::string& url, std::function<void(std::shared_ptr<platform::ui::Image>)>)>;

  // The picture comes from `loader` when given, else from the session's
  // image manager (memory, disk, one download).
  KWSingleImagePresentViewController(KWScreenContext context, std::string imageURL,
                                     platform::ui::ModalPresentationStyle presentorStyle, Loader loader = {});
  std::string className() const override { return "KWSingleImagePresentViewController"; }

  bool showNavigationBar() const override { return false; }
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;

  void tappedDismiss();
  void longPress(platform::ui::GestureRecognizer& recognizer);
  void saveImage();
  // Whether the image view shows a picture that was downloaded.
  bool showsDownloadedImage() const;

  const std::string& imageURL() const { return imageURL_; }
  platform::ui::ModalPresentationStyle presentorStyle() const { return presentorStyle_; }
  const std::shared_ptr<KWImageURLZoomScrollView>& imageView() const { return imageView_; }
  const std::shared_ptr<KWLayoutableButton>& deleteButton() const { return deleteButton_; }

 private:
  KWScreenContext context_;
  std::string imageURL_;
  platform::ui::ModalPresentationStyle presentorStyle_;
  Loader loader_;
  std::shared_ptr<KWImageURLZoomScrollView> imageView_;
  std::shared_ptr<KWLayoutableButton> deleteButton_;
  std::shared_ptr<platform::ui::LongPressGestureRecognizer> longPress_;
  std::shared_ptr<platform::ui::TapGestureRecognizer> tap_;
};

}  // namespace tolvan
