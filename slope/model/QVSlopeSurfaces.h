#pragma once
// The soil area (one soil layer, a closed region carrying its soil type)
// and the three slip-surface classes that carry the factor of safety found
// for them: the circular arc, the polyline and the structural plane, whose
// every segment has its own cohesion and friction angle.
#include "QVArc.h"
#include "QVPlane.h"
#include "QVPolyLine.h"
#include "SkarvelExport.h"
#include "SkarvelMaterials.h"

// A slip surface's factor when no run has computed one.
inline constexpr double SKARVEL_ARC_NOT_COMPUTED = -1.0;
inline constexpr double SKARVEL_PLINE_NOT_COMPUTED = 0.0;

class CSKARVEL_API CQVSoilArea : public CQVPlane
{
    DECLARE_SERIAL(CQVSoilArea)

public:
    CQVSoilArea();

    ~CQVSoilArea() override;
    void Serialize(CArchive& ar) override;
    CQVDrwGeneral* Copy() const override;
    int GetClassID() const override;
    void GetClassNameA(CString& out) const override;
    int GetImageIndex() const override;
    void PreparePropertyDlg(const tagQVDRAWSETTING& settings, CPropertySheet* sheet, CQVDrwList* list) override;
    void EndPropertyDlg(const tagQVDRAWSETTING& settings, BOOL ok) override;
    double Snap(const tagQVDRAWSETTING& settings, int mode, const QVPoint2<double>& p,
                QVPoint2<double>* out) override;
    BOOL IsSame(const CQVDrwGeneral* other, double tolerance) override;
    BOOL GetTipText(const tagQVDRAWSETTING& settings, CString* text) override;

    int GetSoilTypeNo() const { return m_nSoilType; }
    void SetSoilTypeNo(int n) { m_nSoilType = n; }
    // The record at the index in the active document's soil table.
    SoilType GetSoilType() const;

    static int m_iClassID;
    static int m_nImage;
    static CObject* m_pPropertyPage;

protected:
    int m_nSoilType;
};

class CSKARVEL_API CQVSlideArc : public CQVArc
{
    DECLARE_SERIAL(CQVSlideArc)

public:
    CQVSlideArc();
    CQVSlideArc(const CQVSlideArc& other);
    CQVSlideArc& operator=(const CQVSlideArc& other);

    ~CQVSlideArc() override;
    void Serialize(CArchive& ar) override;
    CQVDrwGeneral* Copy() const override;
    int GetClassID() const override;
    void GetClassNameA(CString& out) const override;
    int GetImageIndex() const override;
    void PreparePropertyDlg(const tagQVDRAWSETTING& settings, CPropertySheet* sheet, CQVDrwList* list) override;
    void EndPropertyDlg(const tagQVDRAWSETTING& settings, BOOL ok) override;
    BOOL GetTipText(const tagQVDRAWSETTING& settings, CString* text) override;

    double GetSafetyFactor() const { return m_dSafetyFactor; }
    void SetSafetyFactor(double fs) { m_dSafetyFactor = fs; }
    int GetMethod() const { return m_nMethod; }
    void SetMethod(int m) { m_nMethod = m; }

    static int m_iClassID;
    static int m_nImage;
    static CObject* m_pPropertyPage;

protected:
    double m_dSafetyFactor; // negative: not computed
    int m_nMethod;
};

class CSKARVEL_API CQVPLine : public CQVPolyLine
{
    DECLARE_SERIAL(CQVPLine)

public:
    CQVPLine();
    CQVPLine(const CQVPLine& other);
    CQVPLine& operator=(const CQVPLine& other);

    ~CQVPLine() override;
    void Serialize(CArchive& ar) override;
    CQVDrwGeneral* Copy() const override;
    int GetClassID() const override;
    void GetClassNameA(CString& out) const override;
    int GetImageIndex() const override;
    void PreparePropertyDlg(const tagQVDRAWSETTING& settings, CPropertySheet* sheet, CQVDrwList* list) override;
    void EndPropertyDlg(const tagQVDRAWSETTING& settings, BOOL ok) override;
    BOOL GetTipText(const tagQVDRAWSETTING& settings, CString* text) override;

    double GetSafetyFactor() const { return m_dSafetyFactor; }
    void SetSafetyFactor(double fs) { m_dSafetyFactor = fs; }
    int GetMethod() const { return m_nMethod; }
    void SetMethod(int m) { m_nMethod = m; }

    static int m_iClassID;
    static int m_nImage;
    static CObject* m_pPropertyPage;

protected:
    double m_dSafetyFactor; // 0.0: not computed (no run gives a factor of 0)
    int m_nMethod;
};

typedef CArray<double, double> CQVDoubleArray;

class CSKARVEL_API CQVJointPLine : public CQVPolyLine
{
    DECLARE_SERIAL(CQVJointPLine)

public:
    CQVJointPLine();
    CQVJointPLine(const CQVJointPLine& other);
    CQVJointPLine& operator=(const CQVJointPLine& other);

    ~CQVJointPLine() override;
    void Serialize(CArchive& ar) override;
    CQVDrwGeneral* Copy() const override;
    int GetClassID() const override;
    void GetClassNameA(CString& out) const override;
    int GetImageIndex() const override;
    void PreparePropertyDlg(const tagQVDRAWSETTING& settings, CPropertySheet* sheet, CQVDrwList* list) override;
    void EndPropertyDlg(const tagQVDRAWSETTING& settings, BOOL ok) override;
    BOOL GetTipText(const tagQVDRAWSETTING& settings, CString* text) override;

    double GetSafetyFactor() const { return m_dSafetyFactor; }
    void SetSafetyFactor(double fs) { m_dSafetyFactor = fs; }
    int GetMethod() const { return m_nMethod; }
    void SetMethod(int m) { m_nMethod = m; }

    // One value per segment, segment 1 first. The arrays are not resized
    // when vertices are added later: a segment without an entry has
    // cohesion and friction 0.0, and nothing reads past the arrays.
    CQVDoubleArray& GetCohesionArray() { return *m_pCohesion; }
    CQVDoubleArray& GetFrictionArray() { return *m_pFriction; }
    const CQVDoubleArray& GetCohesionArray() const { return *m_pCohesion; }
    const CQVDoubleArray& GetFrictionArray() const { return *m_pFriction; }
    double GetSegmentCohesion(int i) const;
    double GetSegmentFriction(int i) const;
    // Appends a segment's values (the draw command, per added segment).
    void AddSegmentStrength(double cohesion, double friction);

    static int m_iClassID;
    static int m_nImage;
    static CObject* m_pPropertyPage;

protected:
    CQVDoubleArray* m_pCohesion;
    CQVDoubleArray* m_pFriction;
    double m_dSafetyFactor;
    int m_nMethod;
};

// A count as the framework stores one, then its doubles. Reading never
// allocates from the stored count: a damaged count ends at the file's end.
CSKARVEL_API void SkarvelSerializeDoubles(CArchive& ar, CQVDoubleArray& values);
