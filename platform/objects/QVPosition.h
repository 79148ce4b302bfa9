#pragma once
// CQVPosition: the point object (class id 13), one world point drawn as a
// marker whose style the user chooses; all points share one marker size.
// CQVPointUtility draws the eleven marker styles, in world units for OpenGL
// and in pixels for GDI; the point property page draws its samples with it.
#include "QVDrwGeneral.h"

class CDC;
class CQVPositionPropertyPage;

enum
{
    IDS_QV_POSITION = 42080,     // "点"
    IDS_QV_POSITION_TIP = 41009, // "位置:(%g,%g)"
    IDS_QV_QS_X = 42192,         // "X坐标"
    IDS_QV_QS_Y = 42193          // "Y坐标"
};

class VORLANE_API CQVPointUtility
{
public:
    CQVPointUtility();
    CQVPointUtility(const CQVPointUtility& other);
    virtual ~CQVPointUtility();

    // Styles 0 to 10; any other draws nothing. Each leaves the GL state it
    // changes as it found it.
    static void GL_Draw(int style, double x, double y, double s);
    // With the pen and brush the caller selected (styles 9 and 10 leave the
    // stock null brush selected).
    static void GDI_Draw(CDC* pDC, int style, int x, int y, int s);

    static void GL_Draw_Cross(double x, double y, double s);
    static void GL_Draw_Solid_Rectangle(double x, double y, double s);
    static void GL_Draw_Solid_UpTriangle(double x, double y, double s);
    static void GL_Draw_Solid_DownTriangle(double x, double y, double s);
    static void GL_Draw_Solid_Diamod(double x, double y, double s);
    static void GL_Draw_Solid_Circle(double x, double y, double s);
    static void GL_Draw_XCross(double x, double y, double s);
    static void GL_Draw_CrossXCross(double x, double y, double s);
    static void GL_Draw_XCrossInHollowRectangle(double x, double y, double s);
    static void GL_Draw_CrossInHollowCircle(double x, double y, double s);
    static void GL_Draw_TriangleInHollowCircle(double x, double y, double s);

    static void GDI_Draw_Cross(CDC* pDC, int x, int y, int s);
    static void GDI_Draw_Solid_Rectangle(CDC* pDC, int x, int y, int s);
    static void GDI_Draw_Solid_UpTriangle(CDC* pDC, int x, int y, int s);
    static void GDI_Draw_Solid_DownTriangle(CDC* pDC, int x, int y, int s);
    static void GDI_Draw_Solid_Diamod(CDC* pDC, int x, int y, int s);
    static void GDI_Draw_Solid_Circle(CDC* pDC, int x, int y, int s);
    static void GDI_Draw_XCross(CDC* pDC, int x, int y, int s);
    static void GDI_Draw_CrossXCross(CDC* pDC, int x, int y, int s);
    static void GDI_Draw_XCrossInHollowRectangle(CDC* pDC, int x, int y, int s);
    static void GDI_Draw_CrossInHollowCircle(CDC* pDC, int x, int y, int s);
    static void GDI_Draw_TriangleInHollowCircle(CDC* pDC, int x, int y, int s);
};

class VORLANE_API CQVPosition : public CQVDrwGeneral
{
    DECLARE_SERIAL(CQVPosition)

public:
    CQVPosition();
    CQVPosition(const CQVPosition& other);
    CQVPosition& operator=(const CQVPosition& other);

    // ---------------------------------------------------------------- overrides, in the base's slot order
    ~CQVPosition() override;
    void Serialize(CArchive& ar) override;
    CQVDrwGeneral* Copy() const override;
    int GetClassID() const override;
    void GetClassNameA(CString& out) const override;
    int GetImageIndex() const override;
    BOOL CanHasBoundary() const override;
    BOOL GetStartPoint(QVPoint2<double>* out) override;
    void Move(const QVPoint2<double>& from, const QVPoint2<double>& to) override;
    CQVDrwGeneral* Mirror(const QVPoint2<double>& a, const QVPoint2<double>& b) override;
    void PreparePropertyDlg(const tagQVDRAWSETTING& settings, CPropertySheet* sheet, CQVDrwList* list) override;
    void EndPropertyDlg(const tagQVDRAWSETTING& settings, BOOL ok) override;
    void CalcBoundingBox(const tagQVDRAWSETTING& settings) override;
    void Update() override;
    int ConvertToPoints(CQVPointArray& points, int n) override;
    void Draw(const tagQVDRAWSETTING& settings) override;
    void GDI_Draw(const tagQVDRAWSETTING& settings) override;
    double Snap(const tagQVDRAWSETTING& settings, int mode, const QVPoint2<double>& p,
                QVPoint2<double>* out) override;
    BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p) override;
    BOOL GetTipText(const tagQVDRAWSETTING& settings, CString* text) override;
    void PrepareQuickSelectItem(tagQV_QS_ITEM& family) override;
    BOOL QuickSelect(const tagQV_QS_SELECTED_ITEM* query) override;

    // ---------------------------------------------------------------- own virtual operations, after the base's hundred
    virtual const QVPoint2<double>& GetPos() const;
    virtual int GetOption() const;
    virtual void SetPos(const QVPoint2<double>& p);
    virtual void SetOption(int option);

    // The marker size in world units, shared by every point (6.0 at start;
    // the view copies its point size here). A change reaches a point's box
    // when the box is next marked dirty.
    static double GetSize();
    static void SetSize(double size);

    static double m_dSize;
    static int m_iClassID;
    static int m_nImage;
    static CQVPositionPropertyPage* m_pPositionPropertyPage;

protected:
    QVPoint2<double> m_ptPos;
    int m_iOption;
};
