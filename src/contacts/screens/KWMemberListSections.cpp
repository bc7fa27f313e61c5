/*
 * Builds the two member list sections through one shared helper, which makes the header label,
 * colours it and attaches the key and the rows. The public functions differ in the key and the
 * header phrase they pass; the screen given to them decides both the wording and the colour.
 */
#include "contacts/screens/KWMemberListSections.h"

#include <string>
#include <utility>

#include "ui/KWScreenLooks.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWLabelView.h"
#include "util/PhraseFormatter.h"

namespace tolvan {
namespace {

std::shared_ptr<RZSectionElement> memberListSection(const platform::ui::ViewController& screen,
                                                    const char* key, const std::string& title, double width,
                                                    RZElement::Elements rows) {
  auto section = RZSectionElement::create({});
  auto header = KWLabelView::create({0, 0, width, 0}, title);
  // The colour is read once, while the section is built, so a later theme change shows after a
  // rebuild.
  header->setBackgroundColor(kwAppThemeOf(&screen)->common()->bgColor());
  section->setHeaderView(header);
  section->setKey(key);
  section->setRows(std::move(rows));
  return section;
}

}  // namespace

std::shared_ptr<RZSectionElement> kwMemberListFounderSection(const platform::ui::ViewController& screen,
                                                             double width, RZElement::Elements rows) {
  return memberListSection(screen, kMemberListFounderSectionKey,
                           kwPhraseOf(&screen, "ky_group_member_founder"), width, std::move(rows));
}

std::shared_ptr<RZSectionElement> kwMemberListMembersSection(const platform::ui::ViewController& screen,
                                                             double width, RZElement::Elements rows) {
  // Counted before the rows are handed on: the order in which call arguments are evaluated is not
  // fixed, so a size read beside std::move(rows) could come out as 0. Four rows put a 4 in the
  // header.
  const auto count = rows.size();
  return memberListSection(screen, kMemberListMembersSectionKey,
                           formatPhrase(kwPhraseOf(&screen, "ky_group_member_member"), {count}), width,
                           std::move(rows));
}

}  // namespace tolvan
