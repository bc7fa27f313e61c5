#pragma once
// The row of a picture message: the thumbnail first (the full picture only
// when the thumbnail fails), a picture this device keeps in its local cache
// without any download; tap opens the picture, Copy puts the image element
// on the pasteboard, Forward hands it to the screen.

#include <memory>

#include "chat/screens/KWMessageDatasourceElementPicture.h"
#include "chat/screens/KWNonSystemMessageCellImage.h"

namespace tolvan {

class KWMessageDatasourceElementImage;

class KWMessageDatasourceElementImageDelegate {
 public:
  virtual ~KWMessageDatasourceElementImageDelegate() = default;
  virtual void messageDatasourceElementImageDidTapOnImageElement(KWMessageDatasourceElementImage&) {}
};

class KWMessageDatasourceElementImage : public KWMessageDatasourceElementPicture,
                                        public KWMessageCellImageDelegate {
 public:
  using KWMessageDatasourceElementPicture::KWMessageDatasourceElementPicture;
  std::string className() const override { return "KWMessageDatasourceElementImage"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;

  void setMessageElementVM(const KWMessageElementVM& vm) override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  void setImageDelegate(std::weak_ptr<KWMessageDatasourceElementImageDelegate> d) {
    imageDelegate_ = std::move(d);
  }

  void cellDidTapImage(KWNonSystemMessageCellImage&) override;
  void nonSystemMessageCellDidTapCopy(KWNonSystemMessageCell&) override;
  void nonSystemMessageCellDidTapForward(KWNonSystemMessageCell&) override;

 protected:
  platform::ui::Size baseSize() const override;
  platform::ui::EdgeInsets contentInsets() const override;
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWMessageDatasourceElementImage>(listContext());
  }

 private:
  void startLoad();
  std::weak_ptr<KWMessageDatasourceElementImageDelegate> imageDelegate_;
  bool thumbnailLoaded_ = false;
};

}  // namespace tolvan
