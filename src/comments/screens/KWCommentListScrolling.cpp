/*
 * Picks the last row of the last section by its dynamic type and compares its height with the
 * distance left to scroll; the pointer returned is borrowed from the list.
 */
#include "comments/screens/KWCommentListScrolling.h"

#include "comments/screens/KWCommentMoreElement.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"

namespace tolvan {

KWCommentMoreElement* kwCommentMoreRowInReach(const RZElementsDatasource& list,
                                              const platform::ui::ScrollView& scrollView) {
  auto table = list.tableView();
  const auto& sections = list.rootElement()->sections();
  if (!table || sections.empty() || sections.back()->rows().empty()) return nullptr;
  auto* more = dynamic_cast<KWCommentMoreElement*>(sections.back()->rows().back().get());
  if (!more) return nullptr;
  // Content of 1000, an offset of 380 and a height of 600 leave 20 points, in reach of any taller
  // row. Scrolling past the end gives a negative distance, which counts too.
  const double left =
      scrollView.contentSize().height - scrollView.contentOffset().y - scrollView.bounds().height();
  return left < more->requiredHeightForWidth(table->bounds().width()) ? more : nullptr;
}

}  // namespace tolvan
