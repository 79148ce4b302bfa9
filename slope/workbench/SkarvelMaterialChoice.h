#pragma once
// The two guards before objects of a material kind are made: the kind's
// table must hold a material, and for the reinforcements the user chooses
// which one the new objects take. Draw commands and conversions call them
// through these two functions.
#include "fw_controls.h"
#include "fw_dialog.h"
#include "fw_types.h"

#include "SkarvelExport.h"

class CSkarvelDoc;

// Material kinds, numbered as everywhere in the module.
enum
{
    SKARVEL_KIND_SOIL = 0,
    SKARVEL_KIND_SOILNAIL = 1,
    SKARVEL_KIND_SOILANCHOR = 2,
    SKARVEL_KIND_RETAININGWALL = 3,
    SKARVEL_KIND_ANTISLIDEPILE = 4,
    SKARVEL_KIND_GEOTEXTILE = 5
};

// The number of materials of a kind in the document's tables (0 for a
// kind outside 0-5).
CSKARVEL_API int SkarvelMaterialCount(const CSkarvelDoc& doc, int kind);

// TRUE when the kind's table holds a material. Otherwise the kind's
// material-undefined warning (dialog 4027, which also offers the kind's
// material library) is shown and FALSE answered; a kind outside 0-5 shows
// nothing.
CSKARVEL_API BOOL SkarvelCheckMaterialDefined(CSkarvelDoc& doc, int kind);

// The type choice of a reinforcement kind (modes 1-5, dialog 4028): IDOK
// when the user accepted, the chosen material then being the kind's
// current type. With one material it confirms itself unseen.
CSKARVEL_API int SkarvelChooseType(CSkarvelDoc& doc, int mode);

// The choice of the material new objects of a reinforcement kind receive.
class CSKARVEL_API CQVChooseTypeDlg : public CDialog
{
    DECLARE_DYNAMIC(CQVChooseTypeDlg)

public:
    CQVChooseTypeDlg();

    CComboBox m_Combo;
    int m_nTypeMode; // the kind, 1-5
    CSkarvelDoc* m_pSlopeDoc;

    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnDefine();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()
};

// The warning that a kind has no material yet, with the way to define one.
class CSKARVEL_API CQVMaterialUndefinedDlg : public CDialog
{
    DECLARE_DYNAMIC(CQVMaterialUndefinedDlg)

public:
    CQVMaterialUndefinedDlg();

    int m_nMaterialKind; // 0-5
    CSkarvelDoc* m_pSlopeDoc;

    BOOL OnInitDialog() override;
    afx_msg void OnDefine();

protected:
    DECLARE_MESSAGE_MAP()
};
