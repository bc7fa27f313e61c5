/*
 * Builds a search bar out of a text field and a cancel button and passes their events on to one
 * delegate. Editing questions and the return key come through FieldDelegate, text changes and the
 * cancel tap through two control actions. Each path looks the delegate up at the moment of the
 * event, so it may be replaced or go away at any time. Layout gives the button its fitting size
 * first and leaves the remaining width to the field.
 */
#include "platform/ui/SearchBar.h"

#include "platform/foundation/PhraseLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"

namespace platform::ui {

namespace {
constexpr double kMargin = 8;
constexpr double kSearchBarFieldHeight = 36;
}  // namespace

// Turns the field's calls into the search bar's.
class SearchBar::FieldDelegate : public TextFieldDelegate {
 public:
  explicit FieldDelegate(SearchBar& bar) : bar_(bar) {}
  bool textFieldShouldBeginEditing(TextField&) override {
    // The local shared pointer keeps the delegate alive during the call. With no delegate the
    // answer is yes, so a bar without one can still be edited.
    auto d = bar_.delegate();
    return !d || d->searchBarShouldBeginEditing(bar_);
  }
  void textFieldDidBeginEditing(TextField&) override {
    if (auto d = bar_.delegate()) d->searchBarTextDidBeginEditing(bar_);
  }
  bool textFieldShouldEndEditing(TextField&) override {
    auto d = bar_.delegate();
    return !d || d->searchBarShouldEndEditing(bar_);
  }
  void textFieldDidEndEditing(TextField&) override {
    if (auto d = bar_.delegate()) d->searchBarTextDidEndEditing(bar_);
  }
  bool shouldChangeCharacters(TextField&, TextRange range, const std::string& s) override {
    auto d = bar_.delegate();
    return !d || d->shouldChangeTextInRange(bar_, range, s);
  }
  bool textFieldShouldReturn(TextField&) override {
    if (auto d = bar_.delegate()) d->searchButtonClicked(bar_);
    return true;
  }

 private:
  // A plain reference: the bar holds this object in fieldDelegate_, and it must not be used after
  // the bar is gone.
  SearchBar& bar_;
};

SearchBar::SearchBar() {
  setup();
}
SearchBar::SearchBar(const Rect& frame) : View(frame) {
  setup();
}
SearchBar::~SearchBar() = default;

// Shared by both constructors; the accessors in the header dereference field_ and cancel_ without
// a check and rely on this having run.
void SearchBar::setup() {
  setBackgroundColor(Color::rgba(0.79, 0.79, 0.81));
  field_ = std::make_shared<TextField>();
  field_->setBackgroundColor(Color::whiteColor());
  field_->layer()->setCornerRadius(10);
  field_->setPlaceholder(phraseOr("ky_label_search", "Search"));
  field_->setClearButtonMode(TextFieldViewMode::WhileEditing);
  field_->setReturnKeyType(ReturnKeyType::Search);
  fieldDelegate_ = std::make_shared<FieldDelegate>(*this);
  field_->setDelegate(fieldDelegate_);
  // The action captures `this`, so its subscription is stored in the bar and ends with it.
  fieldAction_ = field_->addAction(ControlEventEditingChanged, [this](Control&) {
    if (auto d = delegate()) d->textDidChange(*this, field_->text());
  });
  addSubview(field_);
  cancel_ = Button::make(ButtonType::System);
  cancel_->setTitle(phraseOr("ky_label_cancel", "Cancel"));
  cancel_->setHidden(true);
  cancelAction_ = cancel_->addAction(ControlEventTouchUpInside, [this](Control&) {
    if (auto d = delegate()) d->cancelButtonClicked(*this);
  });
  addSubview(cancel_);
}

void SearchBar::setText(std::string_view t) {
  field_->setText(t);
}

// The animation flag is ignored: the button appears or disappears at once, and the layout pass
// then resizes the field.
void SearchBar::setShowsCancelButton(bool show, bool) {
  showsCancel_ = show;
  cancel_->setHidden(!show);
  setNeedsLayout();
}

void SearchBar::setBarTintColor(std::optional<Color> c) {
  barTint_ = std::move(c);
  // Without a tint the bar goes back to the same grey that setup() gives it.
  setBackgroundColor(barTint_.value_or(Color::rgba(0.79, 0.79, 0.81)));
}

// Works from the right edge inwards. With a width of 320 and a button 50 wide, the button starts
// at 262 and the field runs from 8 to 254; without the button it runs to 312.
void SearchBar::layoutSubviews() {
  View::layoutSubviews();
  Rect b = bounds();
  double right = b.width() - kMargin;
  if (showsCancel_) {
    cancel_->sizeToFit();
    Size s = cancel_->bounds().size;
    cancel_->setFrame({right - s.width, (b.height() - s.height) / 2, s.width, s.height});
    right = cancel_->frame().minX() - kMargin;
  }
  // In a bar too narrow for its margins the width stops at 0 and does not turn negative.
  field_->setFrame({kMargin, (b.height() - kSearchBarFieldHeight) / 2, std::max(0.0, right - kMargin),
                    kSearchBarFieldHeight});
}

}  // namespace platform::ui
