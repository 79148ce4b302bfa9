#pragma once
// Quick-select records. They travel between the
// drawing objects, the document and the quick-select dialog; none is stored.
#include <vector>

#include "fw_string.h"

// A comparison operator; a plain int, since queries carry it as an int and the
// comparison functions must answer 0 for values outside 0..5.
typedef int tagQV_QS_OPERATOR;

enum
{
    QV_QS_LESS = 0,          // "< 小于"      (string 42103)
    QV_QS_LESS_EQUAL = 1,    // "<= 小于等于"  (42104)
    QV_QS_GREATER = 2,       // "> 大于"      (42105)
    QV_QS_GREATER_EQUAL = 3, // ">= 大于等于"  (42106)
    QV_QS_EQUAL = 4,         // "= 等于"      (42107)
    QV_QS_NOT_EQUAL = 5      // "<> 不等于"    (42108)
};

// Value kinds of a property.
enum
{
    QV_QS_VALUE_INT = 0,    // integer typed as text
    QV_QS_VALUE_DOUBLE = 1, // real number typed as text
    QV_QS_VALUE_TEXT = 2,   // text
    QV_QS_VALUE_LIST = 3,   // choice from a list that the document fills
    QV_QS_VALUE_IMAGE = 4   // choice from an image list that the document fills
};

// One property of a family.
struct tagQV_QS_PROPERTY
{
    CString strName;                          // display name, matched by QuickSelect
    std::vector<tagQV_QS_OPERATOR> Operators; // offered operators, in order
    int nValueType = QV_QS_VALUE_INT;         // value kind
};

// One family (one per class).
struct tagQV_QS_ITEM
{
    CString strName;                           // class display name
    std::vector<tagQV_QS_PROPERTY> Properties; // the class's own first, then the common ones
};

// One query.
struct tagQV_QS_SELECTED_ITEM
{
    CString strFamilyName;
    CString strPropertyName;
    int nOperator = QV_QS_EQUAL; // a tagQV_QS_OPERATOR
    int nValueType = QV_QS_VALUE_INT;
    int nValue = 0;      // kind 0: the typed integer; kinds 3, 4: index of the chosen entry
    double dValue = 0.0; // kind 1: the typed number
    CString strValue;    // kinds 0, 1, 2: the typed text; kinds 3, 4: the chosen entry's text
};
