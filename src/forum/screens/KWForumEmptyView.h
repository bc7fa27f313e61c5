#pragma once
// The empty state of a forum list: a 150-point picture above one line of
// text, the pair centred in the view. The type picks both (see the table in
// KWForumEmptyView.cpp); a type outside it keeps what was shown.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace tolvan {

class KWForumEmptyView : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kImageSize = 150;

  static std::shared_ptr<KWForumEmptyView> create();
  KWForumEmptyView();
  std::string className() const override { return "KWForumEmptyView"; }

  void setGameID(uint32_t gameID, uint32_t type);
  uint32_t gameID() const { return gameID_; }
  uint32_t type() const { return type_; }
  platform::ui::ImageView& imageView() const { return *imageView_; }
  platform::ui::Label& textLbl() const { return *textLbl_; }
  platform::ui::View& container() const { return *container_; }

  void configureTheme() override;
  void layoutSubviews() override;

  // The picture and phrase key of a type; false for a type outside the table.
  static bool assetsForType(uint32_t type, std::string& imageName, std::string& phraseKey);

 private:
  void setUpIconAndText();

  std::shared_ptr<platform::ui::ImageView> imageView_;
  std::shared_ptr<platform::ui::Label> textLbl_;
  std::shared_ptr<platform::ui::View> container_;
  uint32_t gameID_ = 0;
  uint32_t type_ = 0;
};

}  // namespace tolvan
