#pragma once
// CQVSimpleText: the single-line text of the drawing model (class id 6): a
// string at an insertion point (the lower-left corner of its box), a height
// in world units, a face, italic and a rotation in degrees. Its pixel height
// is worked out at every drawing; OpenGL draws below 5 pixels one filled box,
// up to 50 pixels grey glyph bitmaps and above that tessellated outlines,
// each kept in display lists. The box is measured with GDI. The slope module
// derives its own text from this class.
#include "QVDrwGeneral.h"

class CDC;
class CFont;
class CQVSimpleTextPropertyPage;

enum
{
    IDS_QV_TEXT = 42043,               // "文字"
    IDS_QV_DEFAULT_TEXT_FONT = 41101,  // "黑体"
    IDS_QV_QS_TEXT_X = 42192,          // "X坐标"
    IDS_QV_QS_TEXT_Y = 42193,          // "Y坐标"
    IDS_QV_QS_TEXT_CONTENT = 42194,    // "文字内容"
    IDS_QV_QS_TEXT_FONT = 42195,       // "字体"
    IDS_QV_QS_TEXT_HEIGHT = 42196,     // "文字高度"
    IDS_QV_QS_TEXT_ROTATION = 42197,   // "旋转角度"
    IDS_QV_QS_TEXT_ITALIC = 42198,     // "斜体"
    IDS_QV_QS_TEXT_AUTODELETE = 42199  // "自动删除"
};

// Compiles text into the display list `list` as glyph bitmaps of the font
// selected into pDC, from start (world) on: mode 0 monochrome, 1 grey levels
// blended from background to text colour; px and py are the world size of a
// pixel, rotation in degrees. List 0 draws at once without a list (for
// drawing while another list is compiled). Answers 1 when every glyph came,
// 0 otherwise (an empty text, an unknown mode, a refused glyph).
VORLANE_API int GLDrawGlyphString(CDC* pDC, const QVPoint2<double>& start, const CString& text, int list, int mode,
                                  const float* textColor, const float* backColor, double px, double py,
                                  double rotation);

class VORLANE_API CQVSimpleText : public CQVDrwGeneral
{
    DECLARE_SERIAL(CQVSimpleText)

public:
    CQVSimpleText();
    CQVSimpleText(const CQVSimpleText& other);
    CQVSimpleText& operator=(const CQVSimpleText& other);

    // ---------------------------------------------------------------- overrides, in the base's slot order
    ~CQVSimpleText() override;
    void Serialize(CArchive& ar) override;
    CQVDrwGeneral* Copy() const override;
    int GetClassID() const override;
    void GetClassNameA(CString& out) const override;
    int GetImageIndex() const override;
    void Move(const QVPoint2<double>& from, const QVPoint2<double>& to) override;
    void PreparePropertyDlg(const tagQVDRAWSETTING& settings, CPropertySheet* sheet, CQVDrwList* list) override;
    void EndPropertyDlg(const tagQVDRAWSETTING& settings, BOOL ok) override;
    void CalcBoundingBox(const tagQVDRAWSETTING& settings) override;
    void Update() override;
    void Draw(const tagQVDRAWSETTING& settings) override;
    void GDI_Draw(const tagQVDRAWSETTING& settings) override;
    BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p) override;
    BOOL GetTipText(const tagQVDRAWSETTING& settings, CString* text) override;
    BOOL Filter(DWORD mask) override;
    BOOL QuickSelectPropertyValueCallBack(const tagQV_QS_SELECTED_ITEM* query, CComboBox* combo) override;
    void PrepareQuickSelectItem(tagQV_QS_ITEM& family) override;
    BOOL QuickSelect(const tagQV_QS_SELECTED_ITEM* query) override;

    // ---------------------------------------------------------------- own virtual operations, after the base's hundred
    virtual const CString& GetText() const;
    virtual const QVPoint2<double>& GetPosition() const;
    virtual int GetOption() const;
    virtual double GetHeight() const;
    // The face (UTF-8).
    virtual const char* GetFontName() const;
    virtual int IsItalic() const;
    virtual double GetRotateAngle() const;
    virtual int AutoDeletable() const;
    virtual void SetText(const CString& text);
    virtual void SetPosition(double x, double y);
    virtual void SetPosition(const QVPoint2<double>& p);
    virtual void SetOption(int option);
    virtual void SetHeight(double height);
    // Cut on a character boundary to at most 63 bytes in code page 936.
    virtual void SetFontName(const char* face);
    virtual void SetItalic(int italic);
    virtual void SetRotateAngle(double degrees);
    virtual void SetAutoDeletable(int autoDelete);
    // Kind 2: the insertion point and the upper-right corner; kind 4: the four
    // corners counter-clockwise from the insertion point. 1, or 0 for other
    // kinds (nothing written).
    virtual int GetTextExtent(const tagQVDRAWSETTING& settings, double* xs, double* ys, int kind);

    // ---------------------------------------------------------------- statics
    // The face later texts take (the document sets string 41101, the settings
    // dialog the chosen face); cut as SetFontName cuts.
    static void SetDefaultTextFontName(const char* face);

    // The default face; a string in memory, at most 63 CP936 bytes.
    static CString m_pszDefaultFontName;
    static int m_iClassID;
    static int m_nImage;
    static CQVSimpleTextPropertyPage* m_pSimpleTextPropertyPage;

protected:
    // The height in pixels: the length of (height along x, height along y).
    double _GetHeightInDeviceUnit(const tagQVDRAWSETTING& settings) const;
    // A font of the given pixel cell height (the caller deletes it), rotated
    // when asked; NULL when it cannot be made.
    CFont* _CreateFont(int pixelHeight, BOOL withRotation) const;

    CString m_strText;
    QVPoint2<double> m_ptPosition;
    int m_iOption;
    CString m_strFontName;
    double m_dHeight;
    double m_dRotateAngle;
    int m_bItalic;
    int m_bAutoDeletable;
    int m_bListValid;
    int m_iFirstList;
    int m_iListCount;
    QVPoint2<double> m_ptLowerRight;
    QVPoint2<double> m_ptUpperRight;
    QVPoint2<double> m_ptUpperLeft;
    int m_iCachedPixelHeight;

private:
    void ReleaseLists();
    void DrawOutlines(const tagQVDRAWSETTING& settings, int pixels, double scale, double py, bool compiling);
};
