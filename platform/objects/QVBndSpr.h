#pragma once
// CQVBndSpr: the elastic support of the finite-element model (class id
// 104): a concentrated spring at one node, or a distributed spring along a
// run of nodes, chained as the distributed load is (QVBndFrc.h). The class
// also builds every spring symbol of the system: the symbol at a point and
// the zig-zag between two points (the spring element's).
#include "QVBnd.h"

class CQVSpr1PropertyPage;
class CQVSpr2PropertyPage;

enum
{
    IDS_QV_BND_SPR = 42173,        // "弹簧"
    IDS_QV_SPR_TIP1 = 41012,       // "集中弹簧: Kx=%g, Ky=%g, Kθ=%g"
    IDS_QV_SPR_TIP2 = 41013,       // "分布弹簧: Kx1=%g, Ky1=%g, Kθ1=%g, Kx2=%g, Ky2=%g, Kθ2=%g"
    IDS_QV_QS_SPR_TYPE = 42174,    // "弹簧类型"
    IDS_QV_QS_SPR_CHOICE1 = 42099, // "集中弹簧"
    IDS_QV_QS_SPR_CHOICE2 = 42100, // "分布弹簧"
    IDS_QV_QS_SPR_X = 42175,       // "弹簧X方向大小(Kx)"
    IDS_QV_QS_SPR_Y = 42176,       // "弹簧Y方向大小(Ky)"
    IDS_QV_QS_SPR_R = 42177        // "弹簧转动方向大小(Kθ)"
};

class VORLANE_API CQVBndSpr : public CQVBnd
{
    DECLARE_SERIAL(CQVBndSpr)

public:
    CQVBndSpr();
    CQVBndSpr(const CQVBndSpr& other);
    CQVBndSpr& operator=(const CQVBndSpr& other);

    // ---------------------------------------------------------------- overrides, in the base's slot order
    ~CQVBndSpr() override;
    void Serialize(CArchive& ar) override;
    CQVDrwGeneral* Copy() const override;
    int GetClassID() const override;
    void GetClassNameA(CString& out) const override;
    int GetImageIndex() const override;
    void PreparePropertyDlg(const tagQVDRAWSETTING& settings, CPropertySheet* sheet, CQVDrwList* list) override;
    void EndPropertyDlg(const tagQVDRAWSETTING& settings, BOOL ok) override;
    void Update() override;
    void Draw(const tagQVDRAWSETTING& settings) override;
    void GDI_Draw(const tagQVDRAWSETTING& settings) override;
    BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p) override;
    BOOL GetTipText(const tagQVDRAWSETTING& settings, CString* text) override;
    BOOL QuickSelectPropertyValueCallBack(const tagQV_QS_SELECTED_ITEM* query, CComboBox* combo) override;
    void PrepareQuickSelectItem(tagQV_QS_ITEM& family) override;
    BOOL QuickSelect(const tagQV_QS_SELECTED_ITEM* query) override;

    // ---------------------------------------------------------------- own virtual operations, after CQVBnd's
    virtual int GetSprType() const;
    virtual const double* GetSprValue() const;
    virtual const double* GetNode2SprValue() const;
    virtual double GetSpacing() const;
    virtual CQVBndSpr* GetNextSpr() const;
    virtual CQVBndSpr* GetNode2Spr() const;
    virtual int GetCoordOption() const;
    virtual int GetDirectionOption() const;
    virtual void SetSprType(int type);
    virtual void SetSprValue(const double* values);
    virtual void SetNode2SprValue(const double* values);
    virtual void SetSpacing(double spacing);
    // Stores the link; the caller keeps any link it replaces.
    virtual void SetNextSpr(CQVBndSpr* next);
    virtual void SetCoordOption(int option);
    virtual void SetDirectionOption(int option);

    // ---------------------------------------------------------------- stroke builders
    // kind 0: a linear spring whose free end is at point, lying on the side
    // opposite to angle; kind 1: a rotational spring (angle ignored).
    static void Spring(CQVStrokes& strokes, const QVPoint2<double>& point, int kind, double angle, double size);
    // The zig-zag from p1 to p2 (the last argument is not used).
    static void Spring(CQVStrokes& strokes, const QVPoint2<double>& p1, const QVPoint2<double>& p2, int);

    // ---------------------------------------------------------------- non-virtual
    const CQVStrokes& GetStrokes() const { return m_Strokes; }
    void BuildSymbol(const tagQVDRAWSETTING& settings);
    int GetChainLength() const;

    static int m_iClassID;
    static int m_nImage;
    static CQVSpr1PropertyPage* m_pSpr1PropertyPage;
    static CQVSpr2PropertyPage* m_pSpr2PropertyPage;

protected:
    void CopyChain(const CQVBndSpr& other);
    void DeleteChain();

    int m_iSprType;
    double m_dValue[3];
    double m_dSpacing;
    CQVBndSpr* m_pNextSpr;
    int m_iCoordOption;
    int m_iDirectionOption;
    CQVStrokes m_Strokes;
    int m_bListBuilt;
    unsigned int m_nList;

private:
    CQVBndSpr(const CQVBndSpr& other, int linkOnly);
};
