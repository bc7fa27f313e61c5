/*
 * Builds the about page and lays it out by hand: a container with the logo and version a little
 * above the middle, and the line of legal links at the bottom. The views are made once in
 * viewDidLoad; colours and link text are set in configureTheme, so they are redone whenever it
 * runs. A tapped link passes its URL to the settings screen services, which open the web page.
 */
#include "settings/screens/KWAboutViewController.h"

#include "hub/KWClientStream.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Utf16.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "settings/screens/KWSettingsScreenServices.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWTOSLabelHelper.h"
#include "util/PhraseFormatter.h"

namespace tolvan {

using platform::ui::Rect;

namespace {
const platform::ui::Color kLinkColor = platform::ui::Color::fromRGBHex(0xe72f2f);

// One legal text: the phrase key of its title, the configuration key of its address, and the
// address used when the configuration has none.
struct Document {
  const char* phrase;
  const char* urlKey;
  const char* fallback;
};
const Document kTerms{"ky_terms_of_service", "about.termsURL", "https://www.tolvan.test/terms"};
const Document kPrivacy{"ky_privacy_policy", "about.privacyURL", "https://www.tolvan.test/privacy"};
const Document kBlockPolicy{"ky_block_policy", "about.blockPolicyURL",
                            "https://www.tolvan.test/block-policy"};
}  // namespace

KWAboutViewController::KWAboutViewController(KWScreenContext context) : context_(std::move(context)) {}

std::string KWAboutViewController::versionText() const {
  // A configured version of 2.3.1 reads "v2.3.1"; with none configured the page shows "v1.0.0".
  return formatPhrase("v%@", {kwConfigurationOf(context_)->string("app.shortVersion", "1.0.0")});
}

void KWAboutViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  setTitlePhrase("ky_title_about");
  containerView_ = std::make_shared<platform::ui::View>();
  view()->addSubview(containerView_);
  logoView_ =
      std::make_shared<platform::ui::ImageView>(platform::ui::ImageAssets::shared().named("logo_about"));
  containerView_->addSubview(logoView_);
  versionLabel_ = std::make_shared<platform::ui::Label>();
  versionLabel_->setFont(KWTheme::fontOfSize(14));
  versionLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  versionLabel_->setText(versionText());
  containerView_->addSubview(versionLabel_);
  tosLabel_ = std::make_shared<platform::ui::Label>();
  tosLabel_->setFont(KWTheme::fontOfSize(11));
  tosLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  tosLabel_->setNumberOfLines(0);
  // The page owns the label and the label owns this handler, so a strong pointer to the page would
  // keep both alive for good.
  auto weak = platform::weakSelf(this);
  tosLabel_->setLinkTapHandler([weak](platform::ui::Label&, const platform::ui::Label::Link& link) {
    if (auto self = weak.lock()) self->didTapLink(link.url);
  });
  view()->addSubview(tosLabel_);
  // Called once the labels exist, because it colours them and fills in the links.
  configureTheme();
  view()->setNeedsLayout();
}

void KWAboutViewController::configureTOSLabel() {
  auto language = kwLanguageOf(context_);
  // With no language available the page takes the version with two documents.
  const bool traditional = language && language->currentLanguageCode() == "zh-Hant";
  std::vector<const Document*> docs{&kTerms, &kPrivacy};
  if (traditional) docs = {&kTerms, &kBlockPolicy, &kPrivacy};
  std::vector<KWTOSDocument> documents;
  for (const auto* d : docs)
    documents.push_back(
        {kwPhraseOf(context_, d->phrase), kwConfigurationOf(context_)->string(d->urlKey, d->fallback)});
  // The same flag picks the phrase and the list above, so the three-document phrase gets three
  // documents. Change them together.
  kw_configureTOSLabel(*tosLabel_, kwPhraseOf(context_, traditional ? "ky_ts_pp_and_bp" : "ky_ts_and_pp"),
                       documents, kLinkColor);
}

void KWAboutViewController::configureTheme() {
  KWViewController::configureTheme();
  // The theme may be applied before the views are made. This label is created last, so once it is
  // set the version label is there too.
  if (!tosLabel_) return;
  const auto& common = *kwThemesOf(context_)->app()->common();
  view()->setBackgroundColor(common.bgColor());
  versionLabel_->setTextColor(common.primaryLighterTextColor());
  tosLabel_->setTextColor(common.primaryLighterTextColor());
  configureTOSLabel();
}

void KWAboutViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  const auto b = view()->bounds();
  // A missing image counts as size zero, and the version then moves up to take its place.
  const auto logo = logoView_->image() ? logoView_->image()->size() : platform::ui::Size{};
  const double versionH = versionLabel_->intrinsicContentSize().height;
  const double containerH = logo.height + 10 + versionH;
  // The container is centred 100 points above the middle. On a view 667 high that is 233.5; with a
  // logo of 80 and a version line of 17 the container is 107 high and starts at 180.
  const double cy = b.size.height / 2 - 100;
  containerView_->setFrame(
      Rect{(b.size.width - logo.width) / 2, cy - containerH / 2, logo.width, containerH});
  logoView_->setFrame(Rect{0, 0, logo.width, logo.height});
  // Reaches 100 points past the container on both sides, so a version wider than the logo still
  // fits and stays centred under it.
  versionLabel_->setFrame(Rect{-100, logo.height + 10, logo.width + 200, versionH});
  // The huge height lets the text wrap to as many lines as it needs within the width of the view.
  const auto tos = tosLabel_->sizeThatFits({b.size.width, 1e6});
  const double w = std::min(tos.width, b.size.width);
  // Placed from the bottom up: a text 30 high in a view of 667 starts at 617, which leaves 20
  // points below it. More lines grow upwards.
  tosLabel_->setFrame(Rect{(b.size.width - w) / 2, b.size.height - 20 - tos.height, w, tos.height});
}

void KWAboutViewController::didTapLink(const std::string& url) {
  context_.port<KWSettingsScreenServices>()->navigateToWebPage(url);
}

}  // namespace tolvan
