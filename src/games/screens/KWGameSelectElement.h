#pragma once
// One cover card of the game select screen: the game's cover (a shipped
// picture "gamelist.<region>.<game>" first for a known region, then the
// downloaded cover; a download that arrives after the cell shows another
// game is dropped) and the check box. Two cards to a row: width
// (W - 16) / 2, height width × 35/32. The download starts once the card is
// laid out, so the cover is decoded at the size it is drawn.

#include <memory>
#include <optional>
#include <string>

#include "games/KWGameObject.h"
#include "platform/ui/CollectionViewCell.h"
#include "ui/elements/KWCollElement.h"

namespace platform::ui {
class ImageView;
}

namespace tolvan {

class KWGameSelectElement : public KWCollElement, public KWCollElementDynamicSize {
 public:
  KWGameSelectElement(KWGameObject game, bool isChecked, std::string region)
      : game_(std::move(game)), isChecked_(isChecked), region_(std::move(region)) {}
  std::string cellClassName() const override { return "KWGameSelectElementCell"; }
  std::shared_ptr<platform::ui::CollectionViewCell> makeCell() const override;
  platform::ui::Size cellSizeWithCollectionViewSize(platform::ui::Size size,
                                                    platform::ui::CollectionViewLayout& layout) override;

  const KWGameObject& game() const { return game_; }
  bool isChecked() const { return isChecked_; }
  const std::string& region() const { return region_; }

 private:
  KWGameObject game_;
  bool isChecked_;
  std::string region_;
};

class KWGameSelectElementCell : public platform::ui::CollectionViewCell, public KWCollElementCell {
 public:
  KWGameSelectElementCell();
  std::string className() const override { return "KWGameSelectElementCell"; }
  std::shared_ptr<KWCollElement> element() const override { return element_; }
  void setElement(const std::shared_ptr<KWCollElement>& element) override;
  void layoutSubviews() override;

  platform::ui::ImageView& backgroundImgView() const { return *backgroundImgView_; }
  platform::ui::ImageView& checked() const { return *checked_; }
  // The shipped cover's name for a known region, else empty.
  static std::string shippedCoverName(const std::string& region, uint32_t gameID);

 private:
  std::shared_ptr<platform::ui::ImageView> backgroundImgView_;
  std::shared_ptr<platform::ui::ImageView> checked_;
  std::shared_ptr<KWCollElement> element_;
  // The cover to load at the next layout that gives the view an area.
  bool coverPending_ = false;
  std::optional<platform::URL> coverURL_;
};

}  // namespace tolvan
