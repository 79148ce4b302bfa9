#pragma once
// Marks what the host and the other libraries call in the slope module by
// name; the library is built with the default visibility.
#define CSKARVEL_API __attribute__((visibility("default")))
