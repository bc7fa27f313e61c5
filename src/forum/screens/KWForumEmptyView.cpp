/*
 * Shows a picture and a phrase chosen by type, in the theme's colours. create registers the view
 * as themeable and colours it; setGameID then looks the type up in a table, fills the picture and
 * label and asks for a layout. layoutSubviews measures the text and sizes a container around the
 * pair, so both are centred as one block.
 */
#include "forum/screens/KWForumEmptyView.h"

#include <algorithm>

#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Rect;

namespace {

// A row's position in the table below is its type, so inserting or reordering rows changes what
// existing types show.
struct EmptyAssets {
  const char* image;
  const char* phrase;
};
// By view type: threads, my threads, following, favourites, drafts.
constexpr EmptyAssets kEmptyAssets[] = {
    {"me_nav_essay_img_notpublished", "ky_empty_threads"},
    {"me_nav_essay_img_notpublished", "ky_empty_my_threads"},
    {"me_nav_img_nofollow", "ky_forum_empty_following"},
    {"me_nav_collection_img_nocollection", "ky_forum_empty_favorites"},
    {"me_nav_essay_img_notpublished", "ky_empty_my_drafts"},
};

}  // namespace

bool KWForumEmptyView::assetsForType(uint32_t type, std::string& imageName, std::string& phraseKey) {
  // The type is unsigned, so one bound is enough: 0 to 4 pass, while 5 answers false and leaves
  // both outputs untouched.
  if (type >= std::size(kEmptyAssets)) return false;
  imageName = kEmptyAssets[type].image;
  phraseKey = kEmptyAssets[type].phrase;
  return true;
}

std::shared_ptr<KWForumEmptyView> KWForumEmptyView::create() {
  auto view = std::make_shared<KWForumEmptyView>();
  // Registering needs a shared pointer to the view, so it cannot happen in the constructor. The
  // colours are then applied directly for the first time.
  kwRegisterThemeable(view.get(), view);
  view->configureTheme();
  return view;
}

KWForumEmptyView::KWForumEmptyView()
    : imageView_(std::make_shared<platform::ui::ImageView>()),
      textLbl_(std::make_shared<platform::ui::Label>()),
      container_(std::make_shared<platform::ui::View>()) {
  addSubview(container_);
  imageView_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  container_->addSubview(imageView_);
  textLbl_->setFont(KWTheme::fontOfSize(12));
  textLbl_->setTextAlignment(platform::ui::TextAlignment::Center);
  container_->addSubview(textLbl_);
}

void KWForumEmptyView::configureTheme() {
  auto theme = kwAppThemeOf(this);
  // Without a theme the colours stay as they were.
  if (!theme) return;
  setBackgroundColor(theme->common()->bgColor());
  textLbl_->setTextColor(theme->common()->primaryLighterTextColor());
}

void KWForumEmptyView::setGameID(uint32_t gameID, uint32_t type) {
  // The game ID is only kept for gameID(); the type alone picks the picture and text.
  gameID_ = gameID;
  type_ = type;
  setUpIconAndText();
}

void KWForumEmptyView::setUpIconAndText() {
  std::string image, phrase;
  if (assetsForType(type_, image, phrase)) {
    imageView_->setImage(platform::ui::ImageAssets::shared().named(image));
    textLbl_->setText(kwPhraseOf(this, phrase));
  }
  setNeedsLayout();
}

void KWForumEmptyView::layoutSubviews() {
  View::layoutSubviews();
  // The container fits its content: the picture 10 points below its top,
  // the text right under the picture, both centred.
  const auto b = bounds();
  // The huge height sets no practical limit, so the answer is the height the text needs at this
  // width.
  const auto textSize = textLbl_->sizeThatFits({b.width(), 1e6});
  const double textW = std::min(b.width(), textSize.width);
  // In a 320 by 320 view with text of 100 by 15, w is 150 and h is 10 + 150 + 15 = 175. The
  // container lands at (85, 72.5), the picture at (0, 10) and the text at (25, 160) inside it. In
  // a view narrower than 150 the container's x turns negative and the picture sticks out equally
  // on both sides.
  const double w = std::max(kImageSize, textW);
  const double h = 10 + kImageSize + textSize.height;
  container_->setFrame(Rect{(b.width() - w) / 2, (b.height() - h) / 2, w, h});
  imageView_->setFrame(Rect{(w - kImageSize) / 2, 10, kImageSize, kImageSize});
  textLbl_->setFrame(Rect{(w - textW) / 2, 10 + kImageSize, textW, textSize.height});
}

}  // namespace tolvan
