#pragma once
// Fills a label with a sentence that names the app's legal documents (terms,
// privacy, conduct rules) and links each name to its document. The names
// are put into the phrase by the safe formatter; the first place each name
// occurs becomes its link, and a name the sentence lacks gets none.

#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Forward.h"

namespace tolvan {

struct KWTOSDocument {
  std::string name;  // as the sentence shows it
  std::string url;
};

void kw_configureTOSLabel(platform::ui::Label& label, const std::string& format,
                          const std::vector<KWTOSDocument>& documents, const platform::ui::Color& linkColor);

}  // namespace tolvan
