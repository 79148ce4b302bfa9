#pragma once
// The straight objects of the slope model: the outline segment, the
// groundwater line and the four reinforcements that are plain segments
// (soil nail, geotextile, anti-slide pile, retaining wall). Their geometry
// is the platform line's from and to point; each adds at most an index into
// one material table of the document and a cache of symbol strokes.
//
// Class ids 1001 (groundwater line) and 1002 (outline) are also answered by
// the axis and the chart frame: code that must tell them apart tests the
// runtime class.
#include "QVLine.h"
#include "QVStrokes.h"
#include "SkarvelExport.h"
#include "SkarvelMaterials.h"

// The direction from a to b in degrees, [0, 360): 0 along +x, 90 along +y;
// 0.0 for points that coincide within g_tolerance.
CSKARVEL_API double SkarvelDirectionAngle(const QVPoint2<double>& a, const QVPoint2<double>& b);

// The reinforcement tooltip: name, material name, length, both points.
CSKARVEL_API CString SkarvelReinforcementTip(const CString& name, const CString& material,
                                             const QVPoint2<double>& from, const QVPoint2<double>& to);

class CSKARVEL_API CQVWaterLevelLine : public CQVLine
{
    DECLARE_SERIAL(CQVWaterLevelLine)

public:
    CQVWaterLevelLine();
    CQVWaterLevelLine(const CQVWaterLevelLine& other);
    CQVWaterLevelLine& operator=(const CQVLine& other);

    ~CQVWaterLevelLine() override;
    void Serialize(CArchive& ar) override;
    CQVDrwGeneral* Copy() const override;
    int GetClassID() const override;
    void GetClassNameA(CString& out) const override;
    int GetImageIndex() const override;
    void Update() override;
    void Draw(const tagQVDRAWSETTING& settings) override;
    void GDI_Draw(const tagQVDRAWSETTING& settings) override;
    BOOL GetTipText(const tagQVDRAWSETTING& settings, CString* text) override;

    // The symbols at both ends, built when the cache is empty.
    void BuildSymbols();
    const CQVStrokes& GetSymbols() const { return m_Symbols; }

    static int m_iClassID;
    static int m_nImage;

protected:
    CQVStrokes m_Symbols; // not stored; emptied whenever a point changes
};

class CSKARVEL_API CQVOutLine : public CQVLine
{
    DECLARE_SERIAL(CQVOutLine)

public:
    CQVOutLine();
    CQVOutLine(const CQVOutLine& other);
    CQVOutLine& operator=(const CQVLine& other);

    ~CQVOutLine() override;
    void Serialize(CArchive& ar) override;
    CQVDrwGeneral* Copy() const override;
    int GetClassID() const override;
    void GetClassNameA(CString& out) const override;
    int GetImageIndex() const override;
    void Update() override;
    void Draw(const tagQVDRAWSETTING& settings) override;
    BOOL GetTipText(const tagQVDRAWSETTING& settings, CString* text) override;

    // Index into the soil table of the soil below the segment; -1 none.
    int GetSoilTypeNo() const { return m_nSoilType; }
    void SetSoilTypeNo(int n) { m_nSoilType = n; }

    void BuildNodes();
    const CQVStrokes& GetNodes() const { return m_Nodes; }

    static int m_iClassID;
    static int m_nImage;

protected:
    int m_nSoilType;
    CQVStrokes m_Nodes; // not stored
};

// The four reinforcements share everything but the table they index.
class CSKARVEL_API CQVSoilNail : public CQVLine
{
    DECLARE_SERIAL(CQVSoilNail)

public:
    CQVSoilNail();
    CQVSoilNail(const CQVSoilNail& other);
    // The type index is assigned, SlopeNo is not.
    CQVSoilNail& operator=(const CQVSoilNail& other);
    CQVSoilNail& operator=(const CQVLine& other);

    ~CQVSoilNail() override;
    void Serialize(CArchive& ar) override;
    CQVDrwGeneral* Copy() const override;
    int GetClassID() const override;
    void GetClassNameA(CString& out) const override;
    int GetImageIndex() const override;
    void PreparePropertyDlg(const tagQVDRAWSETTING& settings, CPropertySheet* sheet, CQVDrwList* list) override;
    void EndPropertyDlg(const tagQVDRAWSETTING& settings, BOOL ok) override;
    BOOL GetTipText(const tagQVDRAWSETTING& settings, CString* text) override;

    int GetSoilNailTypeNo() const { return m_nType; }
    void SetSoilNailTypeNo(int n) { m_nType = n; }
    int GetSlopeNo() const { return m_nSlopeNo; }
    void SetSlopeNo(int n) { m_nSlopeNo = n; }
    SoilNailType GetSoilNailType() const;
    double GetDirectionAngle() const;
    double GetLength() const;

    static int m_iClassID;
    static int m_nImage;
    static CObject* m_pPropertyPage; // the class's page while a sheet is open

protected:
    int m_nType;
    int m_nSlopeNo;
};

#define SKARVEL_DECLARE_REINFORCEMENT(CLASS, RECORD, NAME)                                              \
    class CSKARVEL_API CLASS : public CQVLine                                                            \
    {                                                                                                    \
        DECLARE_SERIAL(CLASS)                                                                            \
                                                                                                         \
    public:                                                                                              \
        CLASS();                                                                                         \
        CLASS(const CLASS& other);                                                                       \
        CLASS& operator=(const CLASS& other);                                                            \
        CLASS& operator=(const CQVLine& other);                                                          \
                                                                                                         \
        ~CLASS() override;                                                                               \
        void Serialize(CArchive& ar) override;                                                           \
        CQVDrwGeneral* Copy() const override;                                                            \
        int GetClassID() const override;                                                                 \
        void GetClassNameA(CString& out) const override;                                                 \
        int GetImageIndex() const override;                                                              \
        void PreparePropertyDlg(const tagQVDRAWSETTING& settings, CPropertySheet* sheet,                 \
                                CQVDrwList* list) override;                                              \
        void EndPropertyDlg(const tagQVDRAWSETTING& settings, BOOL ok) override;                         \
        BOOL GetTipText(const tagQVDRAWSETTING& settings, CString* text) override;                       \
                                                                                                         \
        int Get##NAME##TypeNo() const { return m_nType; }                                                \
        void Set##NAME##TypeNo(int n) { m_nType = n; }                                                   \
        RECORD Get##NAME##Type() const;                                                                  \
                                                                                                         \
        static int m_iClassID;                                                                           \
        static int m_nImage;                                                                             \
        static CObject* m_pPropertyPage;                                                                 \
                                                                                                         \
    protected:                                                                                           \
        int m_nType;                                                                                     \
    };

SKARVEL_DECLARE_REINFORCEMENT(CQVGeoTextile, GeoTextileType, GeoTextile)
SKARVEL_DECLARE_REINFORCEMENT(CQVAntiSlidePile, AntiSlidePileType, AntiSlidePile)
SKARVEL_DECLARE_REINFORCEMENT(CQVRetainingWall, RetainingWallType, RetainingWall)

// The graphic data of the active slope document, or null (no document, or
// the active one is not a slope document): the tables material lookups of
// objects read.
class CSkarvelGraphicData;
CSKARVEL_API CSkarvelGraphicData* SkarvelActiveGraphicData();
