#pragma once
// Strings of the document's own texts. Each is looked up in the library's
// string table; the text given here, the same string, serves while no table
// holds the id (a library started without its resources, tests).
#include "fw_string.h"

CString QVDocString(UINT nID, const char* pszText);

#define QVDOC_STR_FONT_FACE 41101      // "黑体"
#define QVDOC_STR_STAGE 41506          // "施工步%d"
#define QVDOC_STR_INCREMENT 41507      // ", 增量步%d"
#define QVDOC_STR_NEVER_EXCAVATED 41516 // "始终存在"
#define QVDOC_STR_ALL_OBJECTS 42115    // "所有对象"
#define QVDOC_STR_QS_LAYER 42117       // "层"
#define QVDOC_STR_QS_TYPE 42118        // "类型"
#define QVDOC_STR_QS_ADDSTAGE 42119    // "起始步"
#define QVDOC_STR_QS_EXCSTAGE 42120    // "终止步"
#define QVDOC_STR_QS_FILLMODE 42123    // "填充模式"
#define QVDOC_STR_LOCKED_SOME 40006    // "*一些对象已被锁定，没有修改这些对象*"
