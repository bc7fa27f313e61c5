/*
 * Shows one forum tag as a bordered label and passes taps on it to a delegate. create is the way
 * in: it builds the view, then adds the tap recognizer, the first colours and the theme
 * registration, which a view made by the constructor alone lacks. layoutView sizes the view to its
 * text.
 */
#include "forum/screens/KWForumSearchTagView.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeForum.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Rect;
using platform::ui::Size;

std::shared_ptr<KWForumSearchTagView> KWForumSearchTagView::create(
    const KWForumTag& tag, std::weak_ptr<KWForumSearchTagViewDelegate> delegate) {
  auto view = std::make_shared<KWForumSearchTagView>(tag, std::move(delegate));
  // The view holds the recognizer and so this action; a strong pointer here would form a cycle
  // that keeps the view alive.
  std::weak_ptr<KWForumSearchTagView> weak = view;
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  tap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->didTap();
  });
  view->addGestureRecognizer(tap);
  view->configureTheme();
  // Registration takes the owning shared pointer, which does not exist yet inside the constructor.
  kwRegisterThemeable(view.get(), view);
  return view;
}

KWForumSearchTagView::KWForumSearchTagView(const KWForumTag& tag,
                                           std::weak_ptr<KWForumSearchTagViewDelegate> delegate)
    : forumTag_(tag), delegate_(std::move(delegate)) {
  setClipsToBounds(true);
  layer()->setCornerRadius(2);
  layer()->setBorderWidth(KWTheme::pixel());
  setBackgroundColor(platform::ui::Color::clear());
  lblSearchTag_ = std::make_shared<platform::ui::Label>();
  lblSearchTag_->setFont(KWTheme::fontOfSize(12));
  lblSearchTag_->setText(tag.name.value_or(""));
  addSubview(lblSearchTag_);
}

// Resets the origin to 0,0 on every call, so position the tag afterwards. A tag without a name
// still gets its margins.
void KWForumSearchTagView::layoutView() {
  const Size natural = lblSearchTag_->sizeThatFits(Size{1e6, 1e6});
  setFrame(Rect{0, 0, natural.width + 2 * kHorizontalMargin, natural.height + 2 * kVerticalMargin});
  lblSearchTag_->setFrame(Rect{kHorizontalMargin, kVerticalMargin, natural.width, natural.height});
}

void KWForumSearchTagView::didTap() {
  if (auto delegate = delegate_.lock()) delegate->forumSearchTagViewDidTap(*this);
}

void KWForumSearchTagView::configureTheme() {
  auto theme = kwAppThemeOf(this);
  // With no theme to be had, the present colours stay.
  if (!theme) return;
  const auto& forum = *theme->forum();
  lblSearchTag_->setTextColor(forum.colorTopBarItemText());
  layer()->setBorderColor(forum.colorTopBarItemBorder());
}

}  // namespace tolvan
