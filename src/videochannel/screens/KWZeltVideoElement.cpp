/*
 * Connects a table row's data with a cell that is reused for other rows. The element keeps the
 * video, the theme and the placeholder; when the table asks for a cell, it fills one with them and
 * makes itself that cell's delegate. A tap runs the other way, from the cell to the element and on
 * to the element's own delegate. Both links are weak, so a tap whose receiver is gone ends
 * quietly.
 */
#include "videochannel/screens/KWZeltVideoElement.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWTheme.h"
#include "util/ui/KWImageViewLoading.h"
#include "videochannel/screens/KWZeltTexts.h"

namespace tolvan {

using platform::ui::Rect;

KWZeltVideoElementCell::KWZeltVideoElementCell(platform::ui::TableViewCellStyle style,
                                               const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier) {
  ivVideo_ = std::make_shared<platform::ui::ImageView>();
  ivVideo_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  ivVideo_->setClipsToBounds(true);
  lblTitle_ = std::make_shared<platform::ui::Label>();
  lblTitle_->setFont(KWTheme::fontOfSize(15));
  lblTitle_->setNumberOfLines(2);
  lblDescription_ = std::make_shared<platform::ui::Label>();
  lblDescription_->setFont(KWTheme::fontOfSize(13));
  lblDescription_->setNumberOfLines(2);
  lblViews_ = std::make_shared<platform::ui::Label>();
  lblViews_->setFont(KWTheme::fontOfSize(13));
  for (auto v : std::initializer_list<std::shared_ptr<platform::ui::View>>{ivVideo_, lblTitle_,
                                                                           lblDescription_, lblViews_})
    contentView().addSubview(v);
}

void KWZeltVideoElementCell::updateWithVideo(const KWZeltVideo& video, const KWZeltTheme& theme,
                                             const std::shared_ptr<platform::ui::Image>& placeholder) {
  video_ = video;
  // The image view only takes a picture for the URL it asks for last, so a
  // reused cell never shows the previous video's thumbnail.
  kw_setImageWithURLPlaceholderImage(ivVideo_, video.mediumThumbnail, placeholder);
  lblTitle_->setText(video.title);
  // A theme may leave a colour out, in which case the text falls back to plain black, or to gray
  // for the two labels below.
  lblTitle_->setTextColor(theme.colorTextMain().value_or(platform::ui::Color::black()));
  lblDescription_->setText(video.videoDescription);
  lblDescription_->setTextColor(theme.colorGray().value_or(platform::ui::Color::gray()));
  lblViews_->setText(kwZeltCountText(*kwLanguageOf(this), "ky_qk_view_number", video.viewCount));
  lblViews_->setTextColor(theme.colorGray().value_or(platform::ui::Color::gray()));
  // A reused cell passes here again for each video, and the flag keeps it at one recognizer; a
  // second would report every tap twice. The weak self needs a shared owner, which the cell does
  // not have yet in its constructor.
  if (!tapInstalled_) {
    tapInstalled_ = true;
    auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
    auto weak = platform::weakSelf(this);
    tap->addAction([weak](platform::ui::GestureRecognizer& g) {
      auto self = weak.lock();
      if (!self) return;
      // The delegate is read when the tap happens, so a reused cell reports to the element it
      // shows now, not to the one it was first filled for.
      if (auto d = self->delegate_.lock()) d->cellDidTapAtPoint(*self, g.locationInView(self.get()));
    });
    contentView().addGestureRecognizer(tap);
  }
  setNeedsLayout();
}

void KWZeltVideoElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto b = contentView().bounds();
  // With a content view 105 points high, h is 85 and the thumbnail 85 * 16 / 9, about 151 wide.
  // The texts then start near x 171, and a width of 375 leaves them about 194.
  const double h = std::max(0.0, b.size.height - 20);
  ivVideo_->setFrame(Rect{10, 10, h * 16 / 9, h});
  const double x = ivVideo_->frame().maxX() + 10;
  const double w = std::max(0.0, b.size.width - 10 - x);
  // The title is measured with ample height, then cut to the thumbnail's height so that it cannot
  // run below the picture.
  const double titleH = std::min(lblTitle_->sizeThatFits({w, 1000}).height, h);
  lblTitle_->setFrame(Rect{x, 10, w, titleH});
  const double viewsH = lblViews_->intrinsicContentSize().height;
  const double viewsY = ivVideo_->frame().maxY() - viewsH;
  lblViews_->setFrame(Rect{x, viewsY, w, viewsH});
  const double descTop = lblTitle_->frame().maxY();
  lblDescription_->setFrame(Rect{x, descTop, w, std::max(0.0, viewsY - 5 - descTop)});
}

KWZeltVideoElement::KWZeltVideoElement(KWZeltVideo video, KWZeltTheme theme)
    : video_(std::move(video)), theme_(std::move(theme)) {
  // The image is looked up once per element and handed to its cell on each fill; it stays null
  // when the theme names none.
  if (theme_.videoPlaceholder())
    placeholder_ = platform::ui::ImageAssets::shared().named(*theme_.videoPlaceholder());
  setBorderStyle(RZElementBorderStyleNone);
}

std::shared_ptr<RZElementCell> KWZeltVideoElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWZeltVideoElementCell>(platform::ui::TableViewCellStyle::Default,
                                                     reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWZeltVideoElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  // A cell of another class is returned as it came, without a video or a delegate.
  if (auto* own = dynamic_cast<KWZeltVideoElementCell*>(cell.get())) {
    own->updateWithVideo(video_, theme_, placeholder_);
    own->setDelegate(platform::sharedSelf(this));
  }
  return cell;
}

void KWZeltVideoElement::cellDidTapAtPoint(KWZeltVideoElementCell& cell, platform::ui::Point point) {
  if (auto d = delegate_.lock()) d->elementDidTapAtPoint(*this, point, cell);
}

}  // namespace tolvan
