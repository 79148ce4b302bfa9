#pragma once
// Marks what the framework's two libraries export: FW_CORE_API for
// FrameworkCore, FW_API for Framework. Both build with the default
// visibility, so the marks keep the export table readable in the headers and
// let the libraries switch to hidden visibility later.

#define FW_CORE_API __attribute__((visibility("default")))
#define FW_API __attribute__((visibility("default")))
