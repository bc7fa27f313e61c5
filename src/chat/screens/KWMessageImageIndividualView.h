#pragma once
// One page of the full-screen picture viewer: a zoomable picture on black.
// A picture held on the device shows at once; any other is downloaded (the
// full picture, not the thumbnail) under a loading box, and a download that
// ends after the page was given another picture is ignored.

#include <memory>
#include <string>

#include "ui/views/KWZoomScrollView.h"

namespace tolvan {

class KWMessageElementVM;
class KWMessagePictures;

class KWMessageImageIndividualView : public KWZoomScrollView {
 public:
  // `pictures`: the viewer's hub's cached and downloaded pictures.
  static std::shared_ptr<KWMessageImageIndividualView> create(
      const platform::ui::Rect& frame, std::shared_ptr<const KWMessagePictures> pictures);
  explicit KWMessageImageIndividualView(const platform::ui::Rect& frame);  // for make_shared; use create()
  std::string className() const override { return "KWMessageImageIndividualView"; }

  const std::shared_ptr<KWMessageElementVM>& messageElementVM() const { return messageElementVM_; }
  void setMessageElementVM(std::shared_ptr<KWMessageElementVM> element);
  // The address the page downloads its picture from; empty when it shows a
  // device-held picture or has nothing to load.
  std::string pictureURL() const;
  bool isLoading() const { return loading_; }

 private:
  std::shared_ptr<const KWMessagePictures> pictures_;
  std::shared_ptr<KWMessageElementVM> messageElementVM_;
  bool loading_ = false;
};

}  // namespace tolvan
