#pragma once
// Quillport: the thin Word-document layer the slope report writes through.
// A WordInterface collects paragraphs, tables and pictures in memory and
// SaveDoc writes them as one Office Open XML document (.docx). Texts are
// UTF-8. Nothing is written before SaveDoc, and the destructor only frees:
// a document that was not saved is discarded.
//
// The numeric fields of the records below carry the meanings stated beside
// them. They are a working hypothesis: the callers fix only the values they
// pass, not what a word processor makes of them.
#include "fw_string.h"
#include "fw_types.h"

#define QUILLPORT_API __attribute__((visibility("default")))

// A paragraph's layout.
struct ParagraphFormat {
    float fLeftIndent;       // characters of the paragraph's font size
    float fRightIndent;      // characters
    float fFirstLineIndent;  // characters
    float fSpaceBefore;      // lines
    float fSpaceAfter;       // lines
    float fLineSpacing;      // multiple of single spacing
    int iAlignment;          // 0 left, 1 centre, 2 right, 3 justified
    int iReserved1;          // no effect
    int iReserved2;          // no effect
    int iReserved3;          // no effect
};

// A run's font.
struct FontStyle {
    const char* pszChineseFont;  // east-Asian face
    const char* pszWesternFont;  // Latin face
    // A Chinese size number (2.0 is 22 pt, 4.5 is 12 pt, 5.0 is 10.5 pt);
    // any other value is points.
    float fSize;
    int iBold;
    int iItalic;
    int iReserved1;  // no effect
    int iReserved2;
    int iReserved3;
    int iReserved4;
    float fReserved;  // no effect
};

// The caption paragraph placed after a picture.
struct PicCaptionStyle {
    FontStyle font;
    ParagraphFormat para;
    int iReserved;  // no effect
};

// How a picture is placed: no effect (a picture is inline, centred and
// scaled to the text width).
struct PicFormat {
    float fReserved[4];
    int iReserved;
};

// Table records the callers never build (they pass null); no effect.
struct TableFormat {
    int iReserved;
};

struct TblCaptionStyle {
    FontStyle font;
    ParagraphFormat para;
    int iReserved;
};

// The members are virtual so that a caller's tests can record what it asks.
class QUILLPORT_API WordInterface {
public:
    WordInterface();
    virtual ~WordInterface();
    WordInterface(const WordInterface&) = delete;
    WordInterface& operator=(const WordInterface&) = delete;

    // Starts a new, empty document that SaveDoc writes to path (an existing
    // file there is replaced only by a complete one). The int has no effect.
    virtual void CreatDoc(CString path, int mode);

    virtual void SetParaFormat(ParagraphFormat& pf, float leftIndent, float rightIndent, float firstLineIndent,
                               float spaceBefore, float spaceAfter, float lineSpacing, int alignment, int i2, int i3,
                               int i4);
    virtual void SetFontStyle(FontStyle& fs, const char* chineseFont, const char* westernFont, float size, int bold,
                              int italic, int i3, int i4, int i5, int i6, float f);

    // Appends one paragraph; each "\n" of the text is a line break inside it.
    // The long and the int have no effect; null records take the defaults.
    virtual void ExportTxt(const char* text, long reserved, int mode, const ParagraphFormat* pf, const FontStyle* fs);

    // Appends an empty table of rows x cols cells, its caption a centred
    // paragraph before it. The following FillTable calls address it.
    virtual void CreatTable(int rows, int cols, const char* caption, long reserved, TableFormat* tf,
                            TblCaptionStyle* cs);
    // One cell of the newest table, row and column from 1; a null font is the
    // table value font. A cell outside that table, or no table, writes nothing.
    virtual void FillTable(int row, int col, const CString& text, const FontStyle* fs);

    // Reads the BMP file (uncompressed, 24 or 32 bits) now, so the file may go
    // right after, and appends it as an inline PNG picture followed by the
    // caption paragraph. A file it cannot read places nothing.
    virtual void ExportPic(const char* bmpPath, const char* caption, long reserved, PicFormat* pf, PicCaptionStyle* cs);

    // Writes the document to the CreatDoc path through a temporary file in the
    // same folder, renamed over the target only when complete. FALSE when no
    // document was started or the file could not be written; the previous
    // file is then left as it was.
    virtual BOOL SaveDoc();

private:
    struct Impl;
    Impl* m_pImpl;
};
