#pragma once
// What the comment and reply lists do alike when their table scrolls: a
// scroll that comes to rest with the list's "more" row within its own
// height of the bottom loads the next page, as a tap on the row does.

namespace platform::ui {
class ScrollView;
}

namespace tolvan {

class KWCommentMoreElement;
class RZElementsDatasource;

// The list's last row when it is a "more" row in reach of the resting
// scroll, else null.
KWCommentMoreElement* kwCommentMoreRowInReach(const RZElementsDatasource& list,
                                              const platform::ui::ScrollView& scrollView);

}  // namespace tolvan
