#pragma once
// The three states of a paged live list: more pages may follow and none is
// asked for, a page is being asked for, or nothing more is to load.

namespace tolvan {

enum class LoadingStatus { hasMore, loading, finished };

}  // namespace tolvan
