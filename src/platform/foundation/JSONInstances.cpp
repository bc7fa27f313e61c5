// The one copy of the JSON library's code that the test build's units call
// (see JSONInstances.h). Empty in the other builds.
#include "platform/foundation/JSONInstances.h"

#if defined(TOLVAN_JSON_INSTANCES)
#define TOLVAN_JSON_DEFINE_CLASS(...) template class __VA_ARGS__;
TOLVAN_JSON_INSTANTIATED_CLASSES(TOLVAN_JSON_DEFINE_CLASS)
#undef TOLVAN_JSON_DEFINE_CLASS
#define TOLVAN_JSON_LITERAL(N) TOLVAN_JSON_LITERAL_MEMBERS(template, N)
#include "platform/foundation/JSONLiteralLengths.inc"
#undef TOLVAN_JSON_LITERAL
TOLVAN_JSON_READS(template)
#endif
