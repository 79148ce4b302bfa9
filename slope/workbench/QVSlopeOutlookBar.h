#pragma once
// CQVSlopeOutlookBar: the slope module's column of command buttons, six
// pages that walk the user through the work (settings, materials, drawing,
// converting drawn lines, analysis, report). The slope document makes it on
// each activation of its frame and removes it on deactivation. A button
// sends its command through the main frame's routing; the slope view and
// the slope document answer them.
#include "bcg_outlookbar.h"

#include "fw_types.h"

#include "SkarvelExport.h"

class CSkarvelDoc;

// One button of the bar's table.
struct SkarvelOutlookButton
{
    int nPageID;
    const char* pszPageCaption; // on the first button of a page; null on the others
    const char* pszCaption;
    UINT nCommandID;
    UINT nBitmapID; // a 16-pixel image of the module's resources
    COLORREF crMask;
};

// The table the pages are built from, in order; *pCount its length.
CSKARVEL_API const SkarvelOutlookButton* SkarvelOutlookTable(int* pCount);

class CSKARVEL_API CQVSlopeOutlookBar : public CBCGOutlookBar
{
public:
    CQVSlopeOutlookBar();
    ~CQVSlopeOutlookBar() override;

    // Before the bar's window is made.
    void SetDocument(CSkarvelDoc* pDoc) { m_pDocument = pDoc; }
    CSkarvelDoc* GetDocument() const { return m_pDocument; }

    // The look, then the pages and buttons of the table. The argument (the
    // document's number of stages) is not used.
    void InitPages(int nUnused);

protected:
    CSkarvelDoc* m_pDocument; // not owned
};
