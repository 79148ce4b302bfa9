#pragma once
// Boundary conditions on drawing objects (class ids 9 to 12): each derives
// from its node counterpart, keeps its values and options in the inherited
// fields and links its carrier (a line, an arc or a point), which it keeps
// locked. For display it lays node conditions of its base class along the
// carrier; for the finite-element model it turns itself into node
// conditions at given mesh nodes (ApplyToFemModel). The load and the spring
// keep the values at the carrier's end in their one chained link, the
// end-value holder.
#include "QVBnd.h"
#include "QVBndFrc.h"
#include "QVBndSpr.h"

enum
{
    IDS_QV_DRW_BND_DSP = 42206, // "位移约束(图形)"
    IDS_QV_DRW_BND_FRC = 42207, // "荷载(图形)"
    IDS_QV_DRW_BND_PRP = 42208, // "孔隙水压力(图形)"
    IDS_QV_DRW_BND_SPR = 42209  // "弹簧(图形)"
};

// The warning of a drawing-object load whose carrier is gone (no string id).
#define QV_DRW_FRC_CARRIER_GONE "警告：图形荷载所施加的对象已经被删除，图形荷载自动被删除！"

class VORLANE_API CQVDrwBndDsp : public CQVBndDsp
{
    DECLARE_SERIAL(CQVDrwBndDsp)

public:
    CQVDrwBndDsp();
    CQVDrwBndDsp(const CQVDrwBndDsp& other);
    CQVDrwBndDsp& operator=(const CQVDrwBndDsp& other);

    ~CQVDrwBndDsp() override;
    void Serialize(CArchive& ar) override;
    CQVDrwGeneral* Copy() const override;
    int GetClassID() const override;
    void GetClassNameA(CString& out) const override;
    BOOL IsFEMObject() const override;
    void CalcBoundingBox(const tagQVDRAWSETTING& settings) override;
    void Update() override;
    void Draw(const tagQVDRAWSETTING& settings) override;
    void GDI_Draw(const tagQVDRAWSETTING& settings) override;
    BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p) override;
    BOOL GetTipText(const tagQVDRAWSETTING& settings, CString* text) override;
    CQVDrwList* ApplyToFemModel(const CQVPointArray& points, const CArray<int, int>& nodes) override;

    const CTypedPtrList<CObList, CQVBndDsp*>& GetSymbols() const { return m_Symbols; }

    static int m_iClassID;

protected:
    CTypedPtrList<CObList, CQVBndDsp*> m_Symbols;
    int m_bSymbolsBuilt;
};

class VORLANE_API CQVDrwBndFrc : public CQVBndFrc
{
    DECLARE_SERIAL(CQVDrwBndFrc)

public:
    CQVDrwBndFrc();
    CQVDrwBndFrc(const CQVDrwBndFrc& other);
    CQVDrwBndFrc& operator=(const CQVDrwBndFrc& other);

    ~CQVDrwBndFrc() override;
    void Serialize(CArchive& ar) override;
    CQVDrwGeneral* Copy() const override;
    int GetClassID() const override;
    void GetClassNameA(CString& out) const override;
    BOOL IsFEMObject() const override;
    void CalcBoundingBox(const tagQVDRAWSETTING& settings) override;
    void Update() override;
    void Draw(const tagQVDRAWSETTING& settings) override;
    void GDI_Draw(const tagQVDRAWSETTING& settings) override;
    BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p) override;
    CQVDrwList* ApplyToFemModel(const CQVPointArray& points, const CArray<int, int>& nodes) override;
    void SetNode2FrcValue(const double* values) override;

    const CTypedPtrList<CObList, CQVBndFrc*>& GetSymbols() const { return m_Symbols; }

    static int m_iClassID;

protected:
    CTypedPtrList<CObList, CQVBndFrc*> m_Symbols;
    int m_bSymbolsBuilt;
};

class VORLANE_API CQVDrwBndSpr : public CQVBndSpr
{
    DECLARE_SERIAL(CQVDrwBndSpr)

public:
    CQVDrwBndSpr();
    CQVDrwBndSpr(const CQVDrwBndSpr& other);
    CQVDrwBndSpr& operator=(const CQVDrwBndSpr& other);

    ~CQVDrwBndSpr() override;
    void Serialize(CArchive& ar) override;
    CQVDrwGeneral* Copy() const override;
    int GetClassID() const override;
    void GetClassNameA(CString& out) const override;
    BOOL IsFEMObject() const override;
    void CalcBoundingBox(const tagQVDRAWSETTING& settings) override;
    void Update() override;
    void Draw(const tagQVDRAWSETTING& settings) override;
    void GDI_Draw(const tagQVDRAWSETTING& settings) override;
    BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p) override;
    CQVDrwList* ApplyToFemModel(const CQVPointArray& points, const CArray<int, int>& nodes) override;
    void SetNode2SprValue(const double* values) override;

    const CTypedPtrList<CObList, CQVBndSpr*>& GetSymbols() const { return m_Symbols; }

    static int m_iClassID;

protected:
    CTypedPtrList<CObList, CQVBndSpr*> m_Symbols;
    int m_bSymbolsBuilt;
};

class VORLANE_API CQVDrwBndPrp : public CQVBndPrp
{
    DECLARE_SERIAL(CQVDrwBndPrp)

public:
    CQVDrwBndPrp();
    CQVDrwBndPrp(const CQVDrwBndPrp& other);
    CQVDrwBndPrp& operator=(const CQVDrwBndPrp& other);

    ~CQVDrwBndPrp() override;
    void Serialize(CArchive& ar) override;
    CQVDrwGeneral* Copy() const override;
    int GetClassID() const override;
    void GetClassNameA(CString& out) const override;
    BOOL IsFEMObject() const override;
    void CalcBoundingBox(const tagQVDRAWSETTING& settings) override;
    void Update() override;
    void Draw(const tagQVDRAWSETTING& settings) override;
    void GDI_Draw(const tagQVDRAWSETTING& settings) override;
    BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p) override;
    CQVDrwList* ApplyToFemModel(const CQVPointArray& points, const CArray<int, int>& nodes) override;

    const CTypedPtrList<CObList, CQVBndPrp*>& GetSymbols() const { return m_Symbols; }

    static int m_iClassID;

protected:
    CTypedPtrList<CObList, CQVBndPrp*> m_Symbols;
    int m_bSymbolsBuilt;
};
