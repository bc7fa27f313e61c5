#pragma once
// The rows of stickers: the legacy sticker named by a URL (at most 215 × 400,
// sized by the picture) and the store sticker (at most 200 × 200, sized by
// the first picture that arrives). Neither shows a bubble or an edit menu.

#include <memory>

#include "chat/screens/KWMessageDatasourceElementPicture.h"

namespace tolvan {

class KWMessageDatasourceElementLegacySticker : public KWMessageDatasourceElementPicture {
 public:
  using KWMessageDatasourceElementPicture::KWMessageDatasourceElementPicture;
  std::string className() const override { return "KWMessageDatasourceElementLegacySticker"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  void setMessageElementVM(const KWMessageElementVM& vm) override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;

 protected:
  // The URL the sticker loads from.
  virtual std::string stickerURL() const;
  platform::ui::Size baseSize() const override;
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWMessageDatasourceElementLegacySticker>(listContext());
  }
};

class KWMessageDatasourceElementSticker : public KWMessageDatasourceElementLegacySticker {
 public:
  using KWMessageDatasourceElementLegacySticker::KWMessageDatasourceElementLegacySticker;
  std::string className() const override { return "KWMessageDatasourceElementSticker"; }
  platform::ui::Size imageSize() const { return imageSize_; }

 protected:
  std::string stickerURL() const override;
  platform::ui::Size baseSize() const override { return imageSize_; }
  platform::ui::Size maximumSize() const override { return {200, 200}; }
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWMessageDatasourceElementSticker>(listContext());
  }

 private:
  friend class KWMessageDatasourceElementLegacySticker;
  platform::ui::Size imageSize_;
};

}  // namespace tolvan
