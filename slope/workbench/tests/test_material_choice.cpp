// The two guards before objects of a material kind are made: the type
// choice, which confirms itself unseen with one material, and the
// material-undefined warning, both with the way into the kind's library.
#include <gtest/gtest.h>

#include <memory>

#include <QLabel>

#include "fw_controls.h"
#include "fw_modal.h"
#include "fw_msgbox.h"
#include "fw_ui.h"

#include "SkarvelDoc.h"
#include "SkarvelGraphicData.h"
#include "SkarvelMaterialChoice.h"
#include "SkarvelMaterialDlg.h"
#include "../../model/tests/skarvel_app_fixture.h"

namespace
{
class MaterialChoice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_app.reset(NewSkarvelTestApp());
        AfxSetMessageBoxSink(nullptr);
        AfxGetMessageBoxRecorder().Clear();
        m_doc = std::make_unique<CSkarvelDoc>();
    }
    void TearDown() override
    {
        m_doc.reset();
        m_app.reset();
    }
    CSkarvelGraphicData& GD() { return *m_doc->GetGraphicData(); }

    std::unique_ptr<CWinApp> m_app;
    std::unique_ptr<CSkarvelDoc> m_doc;
    CQVScriptedAnswerer m_answerer;
};

CString Text(CDialog* dlg, int id)
{
    CString s;
    dlg->GetDlgItemText(id, s);
    return s;
}
} // namespace

// With one material the choice never shows and always names that material,
// whatever index was stored.
TEST_F(MaterialChoice, OneMaterialConfirmsItselfUnseen)
{
    CQVModalAnswererScope scope(&m_answerer);
    SkarvelSetTableSize(*GD().m_pSoilNailTypes, 1);
    for (int stored : {0, 3, -1})
    {
        GD().m_nCurSoilNailType = stored;
        EXPECT_EQ(SkarvelChooseType(*m_doc, 1), IDOK) << stored;
        EXPECT_EQ(GD().m_nCurSoilNailType, 0) << stored;
    }
    EXPECT_EQ(m_answerer.GetAskedCount(), 0);
}

// Several materials: the stored one is selected and OK keeps the choice; no
// selection stores -1; each mode shows its caption and its own table.
TEST_F(MaterialChoice, TheChoiceOpensOnTheStoredMaterial)
{
    CQVModalAnswererScope scope(&m_answerer);
    SkarvelSetTableSize(*GD().m_pSoilAnchorTypes, 2);
    SkarvelSetTableSize(*GD().m_pAntiSlidePileTypes, 3);
    std::strcpy((*GD().m_pSoilAnchorTypes)[1].szName, "B");
    GD().m_nCurSoilAnchorType = 1;
    m_answerer.Answer(QVMODAL_DIALOG, [](CQVModalRequest& r) {
        CDialog* dlg = AfxGetRequestDialog(r);
        EXPECT_EQ(r.m_nID, 4028u);
        EXPECT_EQ(r.m_strCaption, "选择土锚类型");
        auto* combo = dynamic_cast<CComboBox*>(dlg->GetDlgItem(4090));
        EXPECT_EQ(combo->GetCount(), 2);
        EXPECT_EQ(combo->GetCurSel(), 1);
        AfxUserClick(dlg, IDOK);
        return IDCANCEL;
    });
    EXPECT_EQ(SkarvelChooseType(*m_doc, 2), IDOK);
    EXPECT_EQ(GD().m_nCurSoilAnchorType, 1);

    GD().m_nCurAntiSlidePileType = 7; // names no record: nothing selected
    m_answerer.Answer(QVMODAL_DIALOG, [](CQVModalRequest& r) {
        CDialog* dlg = AfxGetRequestDialog(r);
        EXPECT_EQ(r.m_strCaption, "选择抗滑桩类型");
        EXPECT_EQ(dynamic_cast<CComboBox*>(dlg->GetDlgItem(4090))->GetCurSel(), -1);
        AfxUserClick(dlg, IDOK);
        return IDCANCEL;
    });
    EXPECT_EQ(SkarvelChooseType(*m_doc, 4), IDOK);
    EXPECT_EQ(GD().m_nCurAntiSlidePileType, -1);

    m_answerer.AnswerDialog(IDCANCEL);
    EXPECT_EQ(SkarvelChooseType(*m_doc, 4), IDCANCEL);
    EXPECT_TRUE(m_answerer.IsFinished());
    EXPECT_EQ(m_answerer.GetUnexpectedCount(), 0);
}

// "定义" ends the choice cancelled and then opens the kind's library; the
// caller draws nothing even when a material was defined there.
TEST_F(MaterialChoice, DefineCancelsTheChoiceAndOpensTheLibrary)
{
    CQVModalAnswererScope scope(&m_answerer);
    SkarvelSetTableSize(*GD().m_pGeoTextileTypes, 2);
    m_answerer.Answer(QVMODAL_DIALOG, [](CQVModalRequest& r) {
        AfxUserClick(AfxGetRequestDialog(r), 4091);
        return IDOK;
    });
    m_answerer.Answer(QVMODAL_DIALOG, [](CQVModalRequest& r) {
        EXPECT_EQ(r.m_nID, 4018u);
        EXPECT_EQ(r.m_strCaption, "定义土工布");
        CDialog* dlg = AfxGetRequestDialog(r);
        AfxUserClick(dlg, 4005);
        AfxUserClick(dlg, IDOK);
        return IDCANCEL;
    });
    EXPECT_EQ(SkarvelChooseType(*m_doc, 5), IDCANCEL);
    EXPECT_EQ(GD().m_pGeoTextileTypes->GetSize(), 3);
    EXPECT_TRUE(m_answerer.IsFinished());
}

// Each kind's warning names its kind, and its "定义" opens that kind's
// library; a filled table passes without a word.
TEST_F(MaterialChoice, EachKindWarnsWithItsTextAndOpensItsLibrary)
{
    CQVModalAnswererScope scope(&m_answerer);
    const struct
    {
        int kind;
        const char* text;
        UINT library;
    } rows[] = {{0, "土层未定义！", 4010}, {1, "土钉未定义！", 4014}, {2, "土锚未定义！", 4016},
                {3, "挡土墙未定义！", 4021}, {4, "抗滑桩未定义！", 4020}, {5, "土工布未定义！", 4018}};
    for (const auto& row : rows)
    {
        m_answerer.Answer(QVMODAL_DIALOG, [&row](CQVModalRequest& r) {
            EXPECT_EQ(r.m_nID, 4027u);
            EXPECT_EQ(r.m_strCaption, "警告");
            CDialog* dlg = AfxGetRequestDialog(r);
            EXPECT_EQ(Text(dlg, 4087), row.text);
            // The warning icon beside the text.
            bool icon = false;
            for (QLabel* label : static_cast<QWidget*>(r.m_pWidget)->findChildren<QLabel*>())
                icon = icon || (label->property("iconId").toInt() == 4032 && !label->pixmap().isNull());
            EXPECT_TRUE(icon);
            AfxUserClick(dlg, 4088);
            return IDCANCEL;
        });
        m_answerer.Answer(QVMODAL_DIALOG, [&row](CQVModalRequest& r) {
            EXPECT_EQ(r.m_nID, row.library) << row.kind;
            return IDCANCEL;
        });
        EXPECT_FALSE(SkarvelCheckMaterialDefined(*m_doc, row.kind));
        EXPECT_TRUE(m_answerer.IsFinished()) << row.kind;
    }
    SkarvelSetTableSize(*GD().m_pRetainingWallTypes, 1);
    EXPECT_TRUE(SkarvelCheckMaterialDefined(*m_doc, SKARVEL_KIND_RETAININGWALL));
    EXPECT_FALSE(SkarvelCheckMaterialDefined(*m_doc, 6));
    EXPECT_EQ(m_answerer.GetAskedCount(), 12);
    EXPECT_EQ(AfxGetMessageBoxRecorder().GetCount(), 0);
}
