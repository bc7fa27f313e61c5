/*
 * Runs the review screen around one list of pictures, from which the table rows are rebuilt.
 * Adding, editing and deleting change the list first and then go through changed(), which
 * refreshes the table and publishes the list. Rows are found by identity, and their position in
 * rows_ is the picture's index in the list. Picker and editor answers arrive later, so their
 * callbacks hold the screen weakly and check its state again before they touch the list.
 */
#include "forum/picker/KWForumEditImagesViewController.h"

#include "platform/foundation/WeakSelf.h"
#include "ui/KWScreenLooks.h"

#include "forum/picker/KWForumEditImagesMoreElement.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "util/KWErrorUtility.h"
#include "util/PhraseLookup.h"

namespace tolvan {

KWForumEditImagesViewController::KWForumEditImagesViewController(
    std::vector<KWImageOrAsset> imageOrAssets, uint64_t limit,
    std::shared_ptr<const KWImagePickerServices> services)
    : imageOrAssets_(std::move(imageOrAssets)),
      limit_(limit),
      services_(services ? std::move(services) : std::make_shared<KWImagePickerServices>()) {
  kwCheckImagePickerServices(services_.get());
}

KWForumEditImagesViewController::~KWForumEditImagesViewController() {
  didUpdateImages_.sendCompleted();
}

// Made on first use, because addDoneButton may be subscribed before the view has loaded.
KWThemedNavigationBar& KWForumEditImagesViewController::navBar() {
  if (!navBar_) navBar_ = KWThemedNavigationBar::create();
  return *navBar_;
}

void KWForumEditImagesViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  setTitlePhrase("ky_edit_images");
  view()->addSubview(navBar().shared_from_this());
  navBar().setTitle(kwPhraseOf(this, "ky_edit_images"));
  navBar().setUpConstraintsAndBackWithViewController(*this);
  tableView_ =
      std::make_shared<platform::ui::TableView>(platform::ui::Rect{}, platform::ui::TableViewStyle::Plain);
  tableView_->setBackgroundColor(platform::ui::Color::clear());
  tableView_->setAccessibilityIdentifier("KWForumEditImagesViewController.table");
  view()->addSubview(tableView_);
  auto weak = platform::weakSelf(this);
  // The screen owns the datasource, so a strong capture here would keep both alive and the
  // destructor would never send its completion.
  datasource_ = RZElementsDatasource::create(tableView_, [weak](RZRootElement& root) {
    if (auto self = weak.lock()) self->build(root);
  });
  datasource_->refresh();
}

void KWForumEditImagesViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  const auto b = view()->bounds();
  const double top = KWThemedNavigationBar::requiredHeight();
  // Read before the new frame is set; afterwards the two widths would always be equal and the rows
  // would keep heights meant for the old width. A change of height alone needs no refresh.
  const double oldWidth = tableView_->frame().width();
  tableView_->setFrame({0, top, b.width(), std::max(0.0, b.height() - top)});
  // Row heights follow the table's width.
  if (oldWidth != b.width() && datasource_) datasource_->refresh();
}

// Fills rows_ in the order of imageOrAssets_, which indexOfRow depends on. The row for adding more
// goes only into the local list, so it never takes an index. rows_ holds weak pointers and does
// not keep replaced rows alive.
void KWForumEditImagesViewController::build(RZRootElement& root) {
  RZElement::Elements rows;
  rows_.clear();
  auto self = platform::sharedSelf(this);
  for (const auto& image : imageOrAssets_) {
    auto row = std::make_shared<KWForumEditImagesElement>(image);
    row->setDelegate(std::weak_ptr<KWForumEditImagesElementDelegate>(self));
    rows_.push_back(row);
    rows.push_back(row);
  }
  // Only below the limit: a list at (or, passed in, above) its limit offers no more.
  if (imageOrAssets_.size() < limit_) {
    auto more = std::make_shared<KWForumEditImagesMoreElement>();
    more->setAccessibilityLabel(kwPhraseOf(this, "ky_add_more"));
    auto weak = platform::weakSelf(this);
    more->setOnTap([weak](RZElement&) {
      if (auto s = weak.lock()) s->didTapMore();
    });
    rows.push_back(more);
  }
  root.setSections({RZSectionElement::create(std::move(rows))});
}

// Refreshes before publishing, so a subscriber that looks at the screen finds rows for the new
// list. Before the view loads there is no datasource and only the publishing happens. The initial
// list is not published.
void KWForumEditImagesViewController::changed() {
  if (datasource_) datasource_->refresh();
  didUpdateImages_.sendNext(imageOrAssets_);
}

std::optional<size_t> KWForumEditImagesViewController::indexOfRow(
    const KWForumEditImagesElement& element) const {
  // Compares addresses and not pictures, so the same picture chosen twice still resolves to the
  // tapped row. An expired entry yields null and matches nothing.
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].lock().get() == &element) return i;
  return std::nullopt;
}

void KWForumEditImagesViewController::didTapMore() {
  if (imageOrAssets_.size() >= limit_ || !services_->presentImageSelect) return;
  KWCameraImageSelectOpts opts;
  // With a limit of 10 and 7 pictures the picker may return 3. The check above keeps the
  // subtraction from wrapping, and the cap keeps a huge limit from turning negative in the signed
  // field.
  opts.limit = static_cast<int64_t>(std::min<uint64_t>(limit_ - imageOrAssets_.size(), INT64_MAX));
  opts.resourceType = 0;
  auto weak = platform::weakSelf(this);
  services_->presentImageSelect(opts).subscribe(lifetime_, [weak](const std::vector<KWImageOrAsset>& picked) {
    auto self = weak.lock();
    if (!self || picked.empty()) return;
    // The limit is tested for each picture, since the list may have grown while the picker was
    // open: at 9 of 10, three picks add only the first.
    for (const auto& p : picked)
      if (self->imageOrAssets_.size() < self->limit_) self->imageOrAssets_.push_back(p);
    self->changed();
  });
}

// Works in two waits: the full-size image is loaded, then the editor returns the edited one. The
// index found here only confirms that the row is current; it is looked up again at the end. If
// picture 0 is deleted while picture 2 is being edited, the rows are rebuilt and the edit is
// dropped instead of landing on a shifted index.
void KWForumEditImagesViewController::elementDidTapEditImage(KWForumEditImagesElement& element) {
  auto index = indexOfRow(element);
  auto request = element.selectedImage().fullResolutionImage();
  if (!index || !request || !services_->navigateToImageEditor) return;
  auto weak = platform::weakSelf(this);
  auto row = platform::sharedSelf(&element);
  std::weak_ptr<KWForumEditImagesElement> weakRow = row;
  request->start(lifetime_, {.value = [weak, weakRow](const KWImageOrAsset::ImagePtr& image) {
                   auto self = weak.lock();
                   if (!self || !image) return;
                   self->services_->navigateToImageEditor(image).subscribe(
                       self->lifetime_, [weak, weakRow](const KWImageOrAsset::ImagePtr& edited) {
                         auto s = weak.lock();
                         auto r = weakRow.lock();
                         // The list changed meanwhile (the row is gone): the edit has no row to land in.
                         auto i = s && r ? s->indexOfRow(*r) : std::nullopt;
                         if (!i || !edited) return;
                         s->imageOrAssets_[*i] = KWImageOrAsset::withImage(edited);
                         s->changed();
                       });
                 }});
}

void KWForumEditImagesViewController::elementDidTapDeleteImage(KWForumEditImagesElement& element) {
  auto index = indexOfRow(element);
  if (!index || *index >= imageOrAssets_.size()) return;
  imageOrAssets_.erase(imageOrAssets_.begin() + static_cast<std::ptrdiff_t>(*index));
  // The refresh may release the row that was tapped, so element must not be used after this call.
  changed();
}

void KWForumEditImagesViewController::pop() {
  if (auto* nav = navigationController()) nav->popViewController(true);
}

// Nothing is added to the bar until the signal is subscribed, and each subscription adds the
// buttons again. Done carries no pictures; the receiver reads them from imageOrAssets().
rx::Signal<rx::Unit> KWForumEditImagesViewController::addDoneButton() {
  auto weak = platform::weakSelf(this);
  return rx::Signal<rx::Unit>::create([weak](const rx::Subscriber<rx::Unit>& sub) {
    auto self = weak.lock();
    // A screen that is already gone answers like Back, so the subscriber is not left waiting.
    if (!self) {
      sub.sendError(KWErrorUtility::userCancelledError());
      return rx::Disposable();
    }
    // The answer is sent before the pop, while the screen is still in place to be read. The bar
    // belongs to the screen, so its handlers capture it weakly to avoid a cycle.
    self->navBar().addRightBarTitle(kwPhraseOf(self.get(), "ky_bt_done"), [weak, sub] {
      sub.sendNext(rx::Unit{});
      sub.sendCompleted();
      if (auto s = weak.lock()) s->pop();
    });
    self->navBar().addBackButton([weak, sub] {
      sub.sendError(KWErrorUtility::userCancelledError());
      if (auto s = weak.lock()) s->pop();
    });
    return rx::Disposable();
  });
}

}  // namespace tolvan
