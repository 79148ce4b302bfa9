#pragma once
// Export macro of the docking-toolbar kit (target Kit).
#ifndef KIT_API
#define KIT_API __attribute__((visibility("default")))
#endif
