#pragma once
// The image review screen: the chosen pictures one below the other at full
// width, each with edit (the image editor) and remove, and a last row that
// adds more through the picker while the list is below its limit. Every
// change rebuilds the rows and publishes the whole new list on
// didUpdateImages (completed when the screen goes). addDoneButton puts
// "ky_bt_done" in the bar: Done sends once, completes and pops; Back fails
// with the user-cancelled error and pops.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forum/picker/KWForumEditImagesElement.h"
#include "forum/picker/KWImagePickerServices.h"
#include "media/model/KWImageOrAsset.h"
#include "rx/Lifetime.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "rx/Unit.h"
#include "ui/screens/KWViewController.h"

namespace platform::ui {
class TableView;
}

namespace tolvan {

class KWThemedNavigationBar;
class RZElementsDatasource;
class RZRootElement;

class KWForumEditImagesViewController : public KWViewController, public KWForumEditImagesElementDelegate {
 public:
  KWForumEditImagesViewController(std::vector<KWImageOrAsset> imageOrAssets, uint64_t limit,
                                  std::shared_ptr<const KWImagePickerServices> services);
  ~KWForumEditImagesViewController() override;
  std::string className() const override { return "KWForumEditImagesViewController"; }
  bool showNavigationBar() const override { return false; }

  const std::vector<KWImageOrAsset>& imageOrAssets() const { return imageOrAssets_; }
  uint64_t limit() const { return limit_; }
  rx::Signal<std::vector<KWImageOrAsset>> didUpdateImages() { return didUpdateImages_.signal(); }
  rx::Signal<rx::Unit> addDoneButton();

  KWThemedNavigationBar& navBar();
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<RZElementsDatasource>& datasource() const { return datasource_; }

  void didTapMore();
  void elementDidTapEditImage(KWForumEditImagesElement& element) override;
  void elementDidTapDeleteImage(KWForumEditImagesElement& element) override;

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;

 private:
  void build(RZRootElement& root);
  void changed();
  std::optional<size_t> indexOfRow(const KWForumEditImagesElement& element) const;
  void pop();

  std::vector<KWImageOrAsset> imageOrAssets_;
  uint64_t limit_;
  std::shared_ptr<const KWImagePickerServices> services_;
  std::shared_ptr<KWThemedNavigationBar> navBar_;
  std::shared_ptr<platform::ui::TableView> tableView_;
  std::shared_ptr<RZElementsDatasource> datasource_;
  std::vector<std::weak_ptr<KWForumEditImagesElement>> rows_;
  rx::Subject<std::vector<KWImageOrAsset>> didUpdateImages_;
  rx::Lifetime lifetime_;
};

}  // namespace tolvan
