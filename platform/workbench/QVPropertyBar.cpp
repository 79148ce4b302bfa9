#include "QVPropertyBar.h"

#include "QVLayerCombo.h"
#include "QVView.h"

IMPLEMENT_DYNCREATE(CQVPropertyBar, CBCGToolBar)

namespace
{
// The colour menu's palette, in menu order. The names are the colour
// menu's own, "Light Green " with its trailing blank included.
const QVPALETTECOLOR s_Palette[] = {
    {"Black", RGB(0, 0, 0)},
    {"Brown", RGB(165, 42, 0)},
    {"Dark Olive Green", RGB(0, 64, 64)},
    {"Dark Green", RGB(0, 85, 0)},
    {"Dark Teal", RGB(0, 0, 94)},
    {"Dark Blue", RGB(0, 0, 139)},
    {"Indigo", RGB(75, 0, 130)},
    {"Gray-80%", RGB(40, 40, 40)},
    {"Dark Red", RGB(139, 0, 0)},
    {"Orange", RGB(255, 104, 32)},
    {"Dark Yellow", RGB(139, 139, 0)},
    {"Green", RGB(0, 147, 0)},
    {"Teal", RGB(56, 142, 142)},
    {"Blue", RGB(0, 0, 255)},
    {"Blue-Gray", RGB(123, 123, 192)},
    {"Gray-50%", RGB(102, 102, 102)},
    {"Red", RGB(255, 0, 0)},
    {"Light Orange", RGB(255, 173, 91)},
    {"Lime", RGB(50, 205, 50)},
    {"Sea Green", RGB(60, 179, 113)},
    {"Aqua", RGB(51, 204, 204)},
    {"Light Blue", RGB(125, 158, 192)},
    {"Violet", RGB(128, 0, 128)},
    {"Gray-40%", RGB(127, 127, 127)},
    {"Pink", RGB(255, 192, 203)},
    {"Gold", RGB(255, 215, 0)},
    {"Yellow", RGB(255, 255, 0)},
    {"Bright Green", RGB(0, 255, 0)},
    {"Turquoise", RGB(0, 255, 255)},
    {"Sky Blue", RGB(0, 204, 255)},
    {"Plum", RGB(234, 128, 102)},
    {"Gray-25%", RGB(192, 192, 192)},
    {"Rose", RGB(255, 228, 225)},
    {"Tan", RGB(255, 254, 153)},
    {"Light Yellow", RGB(255, 255, 224)},
    {"Light Green ", RGB(204, 255, 204)},
    {"Light Turquoise", RGB(204, 255, 255)},
    {"Pale Blue", RGB(153, 204, 255)},
    {"Lavender", RGB(204, 153, 255)},
    {"White", RGB(255, 255, 255)},
};
static_assert(sizeof(s_Palette) / sizeof(s_Palette[0]) == 40);
} // namespace

const QVPALETTECOLOR* QVGetPropertyBarPalette(int* pCount)
{
    if (pCount != NULL)
        *pCount = static_cast<int>(sizeof(s_Palette) / sizeof(s_Palette[0]));
    return s_Palette;
}

CQVPropertyBar::CQVPropertyBar() : m_pView(nullptr), m_pDoc(nullptr) {}

CQVPropertyBar::~CQVPropertyBar() {}

void CQVPropertyBar::SetCurrentView(CQVView* pView)
{
    m_pView = pView;
    m_pDoc = pView ? pView->GetDocument() : nullptr;
    if (CQVLayerComboBox* pLayers = GetLayerComboBox())
        pLayers->SetCurrentView(pView);
    if (CQVStageComboBox* pStages = GetStageComboBox())
        pStages->SetCurrentView(pView);
    if (CQVTypeComboBox* pTypes = GetTypeComboBox())
        pTypes->SetCurrentView(pView);
}

BOOL CQVPropertyBar::AssignProperty(CQVDrwGeneral* pObj)
{
    // Each control the bar has gives its value; without controls the object
    // keeps the document's current properties it was made with.
    if (CQVLayerComboBox* pLayers = GetLayerComboBox())
        pLayers->AssignProperty(pObj);
    if (CQVStageComboBox* pStages = GetStageComboBox())
        pStages->AssignProperty(pObj);
    if (CQVTypeComboBox* pTypes = GetTypeComboBox())
        pTypes->AssignProperty(pObj);
    return TRUE;
}

CBCGColorMenuButton* CQVPropertyBar::GetColorMenuButton() { return nullptr; }
CQVLayerComboBox* CQVPropertyBar::GetLayerComboBox() { return nullptr; }
CQVStageComboBox* CQVPropertyBar::GetStageComboBox() { return nullptr; }
CQVTypeComboBox* CQVPropertyBar::GetTypeComboBox() { return nullptr; }
