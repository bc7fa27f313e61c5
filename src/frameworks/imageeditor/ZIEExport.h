#pragma once
// The library is built with hidden visibility; its public classes and
// functions carry ZIE_EXPORT.
#if defined(ZIE_IMAGE_EDITOR_BUILDING)
#define ZIE_EXPORT __attribute__((visibility("default")))
#else
#define ZIE_EXPORT
#endif
