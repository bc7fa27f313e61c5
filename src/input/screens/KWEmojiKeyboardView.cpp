/*
 * Turns the manager's emoticon list into collection-view elements and passes taps on to the
 * delegate. Setup builds one element per emoticon, gives the datasource a block that copies the
 * current element array, and subscribes to the manager; an update rebuilds the array first and
 * refreshes the datasource second. The view owns the elements, the datasource and the
 * subscription, so their callbacks hold it weakly to avoid keeping it alive.
 */
#include "input/screens/KWEmojiKeyboardView.h"

#include "platform/foundation/WeakSelf.h"

#include "input/KWEmoticonManager.h"
#include "input/screens/KWKeyboardEmojiElement.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/KWCollElementDatasource.h"
#include "ui/screens/KWRichTextElement.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

// Creation takes two steps because setup() needs weak and shared pointers to the view, which do
// not exist until the constructor has finished and a shared pointer owns it. A view built by the
// constructor alone has no collection view or datasource.
std::shared_ptr<KWEmojiKeyboardView> KWEmojiKeyboardView::create(
    const platform::ui::Rect& frame, uint32_t emojiType, std::weak_ptr<KWEmojiKeyboardViewDelegate> delegate,
    std::shared_ptr<KWEmoticonManager> manager) {
  auto view =
      std::make_shared<KWEmojiKeyboardView>(frame, emojiType, std::move(delegate), std::move(manager));
  view->setup();
  return view;
}

KWEmojiKeyboardView::KWEmojiKeyboardView(const platform::ui::Rect& frame, uint32_t emojiType,
                                         std::weak_ptr<KWEmojiKeyboardViewDelegate> delegate,
                                         std::shared_ptr<KWEmoticonManager> manager)
    : View(frame), delegate_(std::move(delegate)), emojiType_(emojiType), manager_(std::move(manager)) {}

KWEmojiKeyboardView::~KWEmojiKeyboardView() = default;

void KWEmojiKeyboardView::setup() {
  setAccessibilityIdentifier("emojiKeyboard");
  buildEmoticonDatasource();
  auto layout = std::make_shared<platform::ui::CollectionViewFlowLayout>();
  layout->setScrollDirection(platform::ui::CollectionViewScrollDirection::Horizontal);
  layout->setMinimumLineSpacing(0);
  layout->setMinimumInteritemSpacing(0);
  layout->setItemSize({0, 0});  // each item's own size
  topBorder_ = std::make_shared<platform::ui::View>();
  collectionView_ = std::make_shared<platform::ui::CollectionView>(bounds(), layout);
  auto weak = platform::weakSelf(this);
  datasource_ = KWCollElementDatasource::create([weak] {
    KWCollElementDatasource::Model model;
    // If the view is already gone, the block answers with an empty model.
    if (auto self = weak.lock()) model.assign(self->emoticonElemArr_.begin(), self->emoticonElemArr_.end());
    return model;
  });
  datasource_->setCollectionView(collectionView_);
  datasource_->setAutoDeselect(true);
  addSubview(topBorder_);
  addSubview(collectionView_);
  // The first refresh comes after the elements are built and the collection view is attached, as
  // it needs both.
  datasource_->refresh();
  // Without a manager the view still works as an empty panel and follows no updates.
  if (manager_) {
    updates_ = manager_->didUpdateEmoticon().subscribeNext([weak](const rx::Unit&) {
      if (auto self = weak.lock()) {
        self->buildEmoticonDatasource();
        self->datasource_->refresh();
      }
    });
  }
  // Colouring uses the collection view and the border, so both must exist before this call and
  // before a theme change can trigger it again.
  configureTheme();
  kwRegisterThemeable(this, platform::sharedSelf(this));
}

void KWEmojiKeyboardView::buildEmoticonDatasource() {
  if (manager_) {
    if (emojiType_ == Chat)
      emoticons_ = manager_->chatEmoticonArr();
    else if (emojiType_ == LiveChat)
      emoticons_ = manager_->tvChatEmoticonArr();
  }
  // The elements are rebuilt from emoticons_ even when no list was fetched above: with a null
  // manager or another type number, the previous contents are used again.
  emoticonElemArr_.clear();
  std::weak_ptr<KWEmojiKeyboardView> weak = platform::weakSelf(this);
  for (const auto& emoticon : emoticons_) {
    auto element = std::make_shared<KWKeyboardEmojiElement>(emoticon);
    element->setOnTapBlock([weak](KWCollElement& tapped) {
      auto self = weak.lock();
      if (!self) return;
      auto delegate = self->delegate_.lock();
      auto* emoji = dynamic_cast<KWKeyboardEmojiElement*>(&tapped);
      // The emoticon comes from the tapped element rather than from an index, so it is right even
      // if the list has been rebuilt since. With no delegate the tap does nothing.
      if (delegate && emoji) delegate->emojiKeyboardViewDidTapEmoticon(*self, emoji->emoticonElem);
    });
    emoticonElemArr_.push_back(std::move(element));
  }
}

void KWEmojiKeyboardView::configureTheme() {
  auto theme = kwAppThemeOf(this);
  setBackgroundColor(theme->common()->bgColor());
  collectionView_->setBackgroundColor(theme->common()->bgColor());
  topBorder_->setBackgroundColor(theme->common()->cellSeparatorColor());
}

void KWEmojiKeyboardView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const double pixel = KWTheme::pixel();
  topBorder_->setFrame({0, 0, b.width(), pixel});
  // The grid gives up one pixel at the top for the border: at a height of 200 and a pixel of 0.5
  // it starts at 0.5 and is 199.5 high. The lower bound stops a view of zero height from giving a
  // negative one.
  collectionView_->setFrame({0, pixel, b.width(), std::max(0.0, b.height() - pixel)});
}

}  // namespace tolvan
