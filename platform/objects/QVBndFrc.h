#pragma once
// CQVBndFrc: the load of the finite-element model (class id 103): a
// concentrated load (Fx, Fy, M) at one node, or a distributed load along a
// run of nodes. A distributed load is a chain: the head, in the document's
// list, owns the load of the next node, which owns its next, down to the
// last node.
#include "QVBnd.h"

class CQVFrcPropertyPage;
class CQVTractionPropertyPage;

enum
{
    IDS_QV_BND_FRC = 42166,          // "荷载"
    IDS_QV_FRC_TIP1 = 41010,         // "集中荷载: Fx=%g, Fy=%g, M=%g"
    IDS_QV_FRC_TIP2 = 41011,         // "分布荷载: Fn1=%g, Fs1=%g, M=%g, Fn2=%g, Fs2=%g, M=%g"
    IDS_QV_QS_FRC_TYPE = 42167,      // "荷载类型"
    IDS_QV_QS_FRC_CHOICE1 = 42097,   // "集中力"
    IDS_QV_QS_FRC_CHOICE2 = 42098,   // "分布荷载"
    IDS_QV_QS_FRC_X = 42170,         // "荷载X方向大小(Fx)"
    IDS_QV_QS_FRC_Y = 42171,         // "荷载Y方向大小(Fy)"
    IDS_QV_QS_FRC_M = 42172          // "荷载弯矩大小(M)"
};

// The most nodes a chain of loads or springs may have. Files are read and
// written recursively, link inside link, so the bound keeps a damaged or
// hostile file from exhausting the stack (sanitizer builds included); the
// commands refuse longer runs.
#define QV_CHAIN_MAX_NODES 2000

// Layout guard: a spacing that is not finite and positive, or one that would
// put more than this many symbols on one segment, is replaced by the
// segment's length over this count while drawing (the stored value stays).
#define QV_CHAIN_MAX_SYMBOLS_PER_SEGMENT 10000

class VORLANE_API CQVBndFrc : public CQVBnd
{
    DECLARE_SERIAL(CQVBndFrc)

public:
    CQVBndFrc();
    CQVBndFrc(const CQVBndFrc& other);
    CQVBndFrc& operator=(const CQVBndFrc& other);

    // ---------------------------------------------------------------- overrides, in the base's slot order
    ~CQVBndFrc() override;
    void Serialize(CArchive& ar) override;
    CQVDrwGeneral* Copy() const override;
    int GetClassID() const override;
    void GetClassNameA(CString& out) const override;
    int GetImageIndex() const override;
    void Move(const QVPoint2<double>& from, const QVPoint2<double>& to) override;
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
    virtual int GetFrcType() const;
    virtual const double* GetFrcValue() const;
    virtual const double* GetNode2FrcValue() const;
    virtual double GetFrcLength() const;
    virtual double GetArrowPercent() const;
    virtual double GetSpacing() const;
    virtual CQVBndFrc* GetNextFrc() const;
    virtual CQVBndFrc* GetNode2Frc() const;
    virtual int GetCoordOption() const;
    virtual void GetRelativeCoord(double* x, double* y) const;
    virtual void SetFrcType(int type);
    virtual void SetFrcValue(const double* values);
    virtual void SetNode2FrcValue(const double* values);
    virtual void SetFrcLength(double length);
    virtual void SetArrowPercent(double percent);
    virtual void SetSpacing(double spacing);
    // Stores the link; the caller keeps any link it replaces.
    virtual void SetNextFrc(CQVBndFrc* next);
    virtual void SetCoordOption(int option);
    virtual void SetRelativeCoord(double x, double y);

    // ---------------------------------------------------------------- non-virtual
    const CQVStrokes& GetStrokes() const { return m_Strokes; }
    // Lays the symbol out into the strokes and the box, without drawing.
    void BuildSymbol(const tagQVDRAWSETTING& settings);
    // Nodes of the chain, this one included.
    int GetChainLength() const;

    static int m_iClassID;
    static int m_nImage;
    static CQVFrcPropertyPage* m_pFrcPropertyPage;
    static CQVTractionPropertyPage* m_pTractionPropertyPage;

protected:
    // One arrow: writes the tail (directions 0, 1, -1) and the head, answers
    // the arrow length (the arc radius for direction 2).
    double FrcCoord(int direction, double value, double scale, const QVPoint2<double>& tip,
                    QVPoint2<double>* tail, double* headLength, double* headWidth, double angle) const;
    void CopyChain(const CQVBndFrc& other);
    void DeleteChain();

    int m_iFrcType;
    double m_dValue[3];
    double m_dFrcLength;
    double m_dArrowPercent;
    double m_dSpacing;
    CQVBndFrc* m_pNextFrc;
    int m_iCoordOption;
    double m_dRelX;
    double m_dRelY;
    CQVStrokes m_Strokes;
    int m_bListBuilt;
    unsigned int m_nList;

private:
    // One link with this link's fields and no chain.
    CQVBndFrc(const CQVBndFrc& other, int linkOnly);
};
