#pragma once
// CSkarvelView: the view of slope documents. Everything that makes a view
// work is the platform's; this class adds the first show of a new slope
// document (its chart frame, a view of the whole frame, and the module's
// snap, colour and load-coordinate defaults) and the handlers that start
// the module's commands.
#include "QVView.h"
#include "SkarvelExport.h"

class CSkarvelDoc;

class CSKARVEL_API CSkarvelView : public CQVView
{
    DECLARE_DYNCREATE(CSkarvelView)

protected:
    CSkarvelView();

public:
    ~CSkarvelView() override;

    // A document read from a file or a snapshot keeps what it holds; a new
    // one gets its chart frame and the module's defaults.
    void OnInitialUpdate() override;

    CSkarvelDoc* GetSlopeDocument() const;

    // The analysis-settings command made current and its dialog run,
    // unless it is current already.
    void OnAnalysisSetting();

protected:
    DECLARE_MESSAGE_MAP()
};

enum
{
    ID_SKARVEL_ANALYSIS_SETTING = 65002
};
