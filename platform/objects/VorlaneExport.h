#pragma once
// Marks what other libraries (the slope module, the host) call by name.
// Vorlane is built with the default visibility, so everything with external
// linkage is exported anyway; the mark keeps the export table visible in the
// headers and lets the library switch to hidden visibility later.
#define VORLANE_API __attribute__((visibility("default")))
