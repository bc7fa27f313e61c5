#include "contacts/screens/KWMemberListSections.h"

#include <string>
#include <utility>

#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWLabelView.h"
#include "util/PhraseFormatter.h"

namespace tolvan {
namespace {

std::shared_ptr<RZSectionElement> memberListSection(const char* key, const std::string& title, double width,
                                                    RZElement::Elements rows) {
  auto section = RZSectionElement::create({});
  auto header = KWLabelView::create({0, 0, width, 0}, title);
  header->setBackgroundColor(currentAppTheme()->common()->bgColor());
  section->setHeaderView(header);
  section->setKey(key);
  section->setRows(std::move(rows));
  return section;
}

}  // namespace

std::shared_ptr<RZSectionElement> kwMemberListFounderSection(double width, RZElement::Elements rows) {
  return memberListSection(kMemberListFounderSectionKey, localizedPhraseForKey("ky_group_member_founder"),
                           width, std::move(rows));
}

std::shared_ptr<RZSectionElement> kwMemberListMembersSection(double width, RZElement::Elements rows) {
  const auto count = rows.size();
  return memberListSection(kMemberListMembersSectionKey,
                           formatPhrase(localizedPhraseForKey("ky_group_member_member"), {count}), width,
                           std::move(rows));
}

}  // namespace tolvan
