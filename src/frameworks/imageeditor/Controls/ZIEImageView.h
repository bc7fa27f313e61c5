#pragma once
// Shows render formulas. Asynchronous requests are coalesced: at most one
// background render of this view runs at a time, and requests made meanwhile
// collapse into the latest, which is drawn next. Reports a finger put on and
// lifted from the picture.

#include <memory>

#include "frameworks/imageeditor/Manager/ZIEImageRenderer.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"

namespace tolvan {

class ZIEImageView;

class ZIE_EXPORT ZIEImageViewDelegate {
 public:
  virtual ~ZIEImageViewDelegate() = default;
  virtual void imageViewDidTouchDown(ZIEImageView&) {}
  virtual void imageViewDidTouchUp(ZIEImageView&) {}
};

class ZIE_EXPORT ZIEImageView : public platform::ui::ImageView,
                                public platform::ui::GestureRecognizerDelegate {
 public:
  static std::shared_ptr<ZIEImageView> make(const platform::ui::Rect& frame,
                                            std::shared_ptr<ZIEImageRenderer> renderer);
  ZIEImageView(const platform::ui::Rect& frame, std::shared_ptr<ZIEImageRenderer> renderer);
  ~ZIEImageView() override;
  std::string className() const override { return "ZIEImageView"; }

  void setDelegate(std::weak_ptr<ZIEImageViewDelegate> d) { delegate_ = std::move(d); }
  const std::shared_ptr<ZIEImageRenderer>& renderer() const { return renderer_; }
  bool isBusy() const { return busy_; }
  const ZIERenderFormulaPtr& lastImage() const { return lastImage_; }

  void renderAndShowImageAsync(const ZIERenderFormulaPtr& formula);
  void renderAndShowImageSync(const ZIERenderFormulaPtr& formula);

  bool shouldRecognizeSimultaneously(platform::ui::GestureRecognizer&,
                                     platform::ui::GestureRecognizer&) override {
    return true;
  }

 private:
  void setupGestures();
  void renderFinished(const ZIERenderFormulaPtr& formula);
  std::shared_ptr<ZIEImageTarget> target();

  std::shared_ptr<ZIEImageRenderer> renderer_;
  std::weak_ptr<ZIEImageViewDelegate> delegate_;
  bool busy_ = false;
  ZIERenderFormulaPtr lastImage_;
  std::shared_ptr<ZIEImageTarget> target_;
};

}  // namespace tolvan
