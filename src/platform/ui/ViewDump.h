#pragma once
// A readable dump of a view tree for logs and failing tests, one view a line:
//   Window {{0, 0}, {375, 812}}
//     Label {{16, 60}, {200, 20}} text="Hello" id=greeting

#include <string>

namespace platform::ui {

class View;

struct ViewDumpOptions {
  bool includeHidden = true;
};

std::string dumpViewTree(const View& root, const ViewDumpOptions& options = {});

}  // namespace platform::ui
