#pragma once
// The 105-point video row of the video channel's lists (the home page's
// recent videos, the related videos under the player): a 16:9 thumbnail,
// the title and description (two lines each) and the view count. A tap
// anywhere on the row reports the point in the cell to the row's delegate.
// A reused cell shows only the thumbnail of the video it shows now.

#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"
#include "videochannel/KWZeltOpts.h"
#include "videochannel/KWZeltVideo.h"

namespace tolvan {

class KWZeltVideoElement;
class KWZeltVideoElementCell;

class KWZeltVideoElementDelegate {
 public:
  virtual ~KWZeltVideoElementDelegate() = default;
  virtual void elementDidTapAtPoint(KWZeltVideoElement& element, platform::ui::Point point,
                                    platform::ui::View& cell) = 0;
};

class KWZeltVideoElementCellDelegate {
 public:
  virtual ~KWZeltVideoElementCellDelegate() = default;
  virtual void cellDidTapAtPoint(KWZeltVideoElementCell& cell, platform::ui::Point point) = 0;
};

class KWZeltVideoElementCell : public RZElementCell {
 public:
  KWZeltVideoElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWZeltVideoElementCell"; }
  void updateWithVideo(const KWZeltVideo& video, const KWZeltTheme& theme,
                       const std::shared_ptr<platform::ui::Image>& placeholder);
  void setDelegate(std::weak_ptr<KWZeltVideoElementCellDelegate> d) { delegate_ = std::move(d); }
  void layoutSubviews() override;

  const KWZeltVideo& video() const { return video_; }
  const std::shared_ptr<platform::ui::ImageView>& ivVideo() const { return ivVideo_; }
  platform::ui::Label& lblTitle() const { return *lblTitle_; }
  platform::ui::Label& lblDescription() const { return *lblDescription_; }
  platform::ui::Label& lblViews() const { return *lblViews_; }

 private:
  KWZeltVideo video_;
  std::shared_ptr<platform::ui::ImageView> ivVideo_;
  std::shared_ptr<platform::ui::Label> lblTitle_, lblDescription_, lblViews_;
  std::weak_ptr<KWZeltVideoElementCellDelegate> delegate_;
  bool tapInstalled_ = false;
};

class KWZeltVideoElement : public RZElement,
                           public RZElementDynamicHeight,
                           public KWZeltVideoElementCellDelegate {
 public:
  static constexpr double kHeight = 105;

  KWZeltVideoElement(KWZeltVideo video, KWZeltTheme theme);
  std::string className() const override { return "KWZeltVideoElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double) override { return kHeight; }
  void cellDidTapAtPoint(KWZeltVideoElementCell& cell, platform::ui::Point point) override;

  const KWZeltVideo& video() const { return video_; }
  void setDelegate(std::weak_ptr<KWZeltVideoElementDelegate> d) { delegate_ = std::move(d); }

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWZeltVideoElement>(video_, theme_);
  }

 private:
  KWZeltVideo video_;
  KWZeltTheme theme_;
  std::shared_ptr<platform::ui::Image> placeholder_;
  std::weak_ptr<KWZeltVideoElementDelegate> delegate_;
};

}  // namespace tolvan
