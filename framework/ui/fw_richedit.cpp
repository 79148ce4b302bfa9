// CRichEditCtrl over a QTextEdit that edits nothing by itself: every change
// comes through this class (its calls, or its default handling of the
// messages a derived class passes on).
//
// Positions: code points, a line end counting one character. QTextDocument
// counts UTF-16 units with one separator per block, so the two agree until
// a character outside the BMP arrives; from then on positions are converted.

#include "fw_richedit.h"

#include "fw_wnd_qt.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cstring>
#include <map>

IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

namespace {

struct EditData {
    // The QPointer turns null when Qt destroys the widget, for instance along with its parent, so
    // ED() then answers null instead of a dangling pointer.
    QPointer<QTextEdit> edit;
    long limit = 32767;
    bool readOnly = false;
    // Stays set even after such characters are deleted; the conversions then give the same numbers
    // as before, at the cost of a walk through the text.
    bool wide = false;            // a character outside the BMP was inserted
    // Held apart from the cursor's own format because SetSelectionCharFormat may change it with
    // nothing selected, and that choice must last until text is inserted. TakeFormatAtCaret
    // overwrites it.
    QTextCharFormat insertFmt;    // what the next insertion takes
    QTextCharFormat defaultFmt;
    COLORREF background = RGB(255, 255, 255);
};
// The table is built on first use, so it exists even for a control constructed during static
// initialisation. Entries of a std::map do not move when others are added or erased, so a pointer
// from ED() stays good until its own entry goes.
std::map<const CRichEditCtrl*, EditData>& Edits()
{
    static std::map<const CRichEditCtrl*, EditData> s;
    return s;
}
// Answers null both before Create and after the widget has died, so this one test covers both
// cases for the callers.
EditData* ED(const CRichEditCtrl* p)
{
    auto it = Edits().find(p);
    return it == Edits().end() || !it->second.edit ? nullptr : &it->second;
}

QColor ToQ(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
COLORREF FromQ(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// Code-point index <-> document position.
int ToDoc(const EditData* d, long cp)
{
    // While the two counts agree the index comes back unchanged, even when it is negative or past
    // the end, so callers clamp the result against DocLength.
    if (!d->wide || cp <= 0) return (int)cp;
    const QString t = d->edit->document()->toPlainText();
    int pos = 0;
    long n = 0;
    while (pos < t.size() && n < cp) {
        // A surrogate pair is two units but one character. In "a", an emoji, "b", index 2 is the
        // "b": the walk goes 0, 1, 3 and answers 3. A line end is one unit in the plain text, as
        // it is in the document.
        pos += (t.at(pos).isHighSurrogate() && pos + 1 < t.size()) ? 2 : 1;
        n++;
    }
    return pos;
}
long FromDoc(const EditData* d, int pos)
{
    if (!d->wide || pos <= 0) return pos;
    const QString t = d->edit->document()->toPlainText();
    long n = 0;
    int i = 0;
    // The inverse walk: position 3 in the same text steps over the "a" and the pair, and answers
    // 2. A position inside a pair counts the whole pair.
    while (i < pos && i < t.size()) {
        i += (t.at(i).isHighSurrogate() && i + 1 < t.size()) ? 2 : 1;
        n++;
    }
    return n;
}
// characterCount includes the final block's separator, so an empty document reports 1 and has
// length 0.
int DocLength(const EditData* d) { return d->edit->document()->characterCount() - 1; }

// Properties outside the mask keep what base had. Passing an empty base therefore yields a format
// holding just the masked properties, which is what a merge into existing text needs.
QTextCharFormat ToFormat(const CHARFORMAT& cf, const QTextCharFormat& base, const QColor& autoColour)
{
    QTextCharFormat f = base;
    if (cf.dwMask & CFM_COLOR)
        f.setForeground((cf.dwEffects & CFE_AUTOCOLOR) ? autoColour : ToQ(cf.crTextColor));
    if (cf.dwMask & CFM_BOLD) f.setFontWeight((cf.dwEffects & CFE_BOLD) ? QFont::Bold : QFont::Normal);
    if (cf.dwMask & CFM_ITALIC) f.setFontItalic((cf.dwEffects & CFE_ITALIC) != 0);
    if (cf.dwMask & CFM_UNDERLINE) f.setFontUnderline((cf.dwEffects & CFE_UNDERLINE) != 0);
    // Twips are twentieths of a point: a yHeight of 200 gives 10 points. A height of zero or less
    // leaves the size alone.
    if ((cf.dwMask & CFM_SIZE) && cf.yHeight > 0) f.setFontPointSize(cf.yHeight / 20.0);
    if ((cf.dwMask & CFM_FACE) && cf.szFaceName[0]) f.setFontFamilies({QString::fromUtf8(cf.szFaceName)});
    return f;
}

// Everything in cf except cbSize is overwritten, and the mask names all six attributes whether or
// not the format sets them. An unset size comes back as 0 and an unset face as an empty name.
void FromFormat(const QTextCharFormat& f, CHARFORMAT& cf, const QColor& autoColour)
{
    const UINT size = cf.cbSize;
    std::memset(&cf, 0, sizeof cf);
    cf.cbSize = size;
    cf.dwMask = CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_SIZE | CFM_FACE;
    cf.crTextColor = FromQ(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : autoColour);
    if (f.fontWeight() >= QFont::Bold) cf.dwEffects |= CFE_BOLD;
    if (f.fontItalic()) cf.dwEffects |= CFE_ITALIC;
    if (f.fontUnderline()) cf.dwEffects |= CFE_UNDERLINE;
    cf.yHeight = f.fontPointSize() > 0 ? (LONG)(f.fontPointSize() * 20) : 0;
    const QStringList fam = f.fontFamilies().toStringList();
    // At most 31 bytes are copied, and the memset above has already zeroed the last one, so the
    // name is terminated.
    if (!fam.isEmpty()) std::strncpy(cf.szFaceName, fam.first().toUtf8().constData(), LF_FACESIZE - 1);
}

// The automatic colour is the default format's foreground, so it follows SetDefaultCharFormat
// rather than staying black.
QColor AutoColour(const EditData* d)
{
    return d->defaultFmt.hasProperty(QTextFormat::ForegroundBrush) ? d->defaultFmt.foreground().color() : QColor(Qt::black);
}

// The insertion format follows the caret, as the Windows control's does:
// the character before it.
void TakeFormatAtCaret(EditData* d)
{
    QTextCursor c = d->edit->textCursor();
    // A cursor's charFormat describes the character before it. For a selection from 3 to 6 the
    // probe sits at 4 and reads character 3, the first one selected.
    if (c.hasSelection()) {
        QTextCursor s(d->edit->document());
        s.setPosition(c.selectionStart() + 1);
        d->insertFmt = s.charFormat();
    } else {
        d->insertFmt = c.charFormat();
    }
    // With no character to copy from, an emptied control goes back to the default format.
    if (DocLength(d) == 0) d->insertFmt = d->defaultFmt;
}

}  // namespace

CRichEditCtrl::CRichEditCtrl() {}
// Removing the entry keeps a later control at the same address from inheriting this one's state.
CRichEditCtrl::~CRichEditCtrl() { Edits().erase(this); }

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (m_hWnd) return FALSE;
    CREATESTRUCT cs{};
    cs.style = (LONG)(dwStyle | WS_CHILD);
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.hwndParent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    cs.hMenu = (HMENU)(UINT_PTR)nID;
    // A derived class may change the style and rectangle here, so the code below reads them from
    // cs and not from the arguments.
    if (!PreCreateWindow(cs)) return FALSE;
    auto* edit = new QTextEdit(FwContentOf(pParentWnd));
    // Qt's own editing is off: typing, paste, drop, undo and its menu.
    edit->setReadOnly(true);
    // Has to follow setReadOnly, which picks interaction flags of its own and would replace these.
    edit->setTextInteractionFlags(Qt::TextSelectableByKeyboard);
    edit->setUndoRedoEnabled(false);
    edit->setAcceptDrops(false);
    edit->viewport()->setAcceptDrops(false);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setAcceptRichText(false);
    edit->setLineWrapMode((cs.style & ES_AUTOHSCROLL) ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
    edit->setGeometry(cs.x, cs.y, std::max(0, cs.cx), std::max(0, cs.cy));
    edit->document()->setDocumentMargin(2);
    // Filled before FwCreateWindow, so that a call back into this class during creation finds its
    // state.
    EditData& d = Edits()[this];
    d.edit = edit;
    d.readOnly = (cs.style & ES_READONLY) != 0;
    d.defaultFmt = QTextCharFormat();
    d.defaultFmt.setForeground(QColor(Qt::black));
    d.insertFmt = d.defaultFmt;
    if (!FwCreateWindow(this, edit, cs, kFwAll, edit->viewport())) return FALSE;
    return TRUE;
}

BOOL CRichEditCtrl::Create(LPCTSTR, LPCTSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                           CCreateContext*)
{
    return Create(dwStyle, rect, pParentWnd, nID);
}

// ------------------------------------------------------------ lines

int CRichEditCtrl::GetLineCount() const
{
    // A line is a document block; rows made by word wrap are not counted. An empty document still
    // has one.
    EditData* d = ED(this);
    return d ? d->edit->document()->blockCount() : 1;
}

int CRichEditCtrl::LineIndex(int nLine) const
{
    EditData* d = ED(this);
    if (!d) return -1;
    QTextDocument* doc = d->edit->document();
    QTextBlock b = nLine < 0 ? d->edit->textCursor().block() : doc->findBlockByNumber(nLine);
    if (!b.isValid()) return -1;
    return (int)FromDoc(d, b.position());
}

int CRichEditCtrl::LineFromChar(LONG nIndex) const
{
    EditData* d = ED(this);
    if (!d) return 0;
    if (nIndex < 0) return d->edit->textCursor().blockNumber();
    // An index past the end is clamped, so it answers the last line.
    const int pos = std::min(ToDoc(d, nIndex), DocLength(d));
    return d->edit->document()->findBlock(pos).blockNumber();
}

int CRichEditCtrl::LineLength(int nLine) const
{
    EditData* d = ED(this);
    if (!d) return 0;
    QTextBlock b = nLine < 0 ? d->edit->textCursor().block()
                             : d->edit->document()->findBlock(std::min(ToDoc(d, nLine), DocLength(d)));
    if (!b.isValid()) return 0;
    // Counts code points without the line end, so an emoji between two letters gives 3.
    return (int)b.text().toUcs4().size();
}

int CRichEditCtrl::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const
{
    if (!lpszBuffer || nMaxLength <= 0) return 0;
    const CString s = FwGetLineText(nIndex);
    // Never half a character: cut at a UTF-8 boundary.
    int n = std::min(nMaxLength, (int)s.GetLength());
    const char* p = s.GetString();
    // If the first byte left out is a continuation byte, the cut moves back to that character's
    // lead byte. For "aé" and a maximum of 2, p[2] is a continuation byte, so n drops to 1 and
    // just "a" is copied.
    if (n < (int)s.GetLength())
        while (n > 0 && ((unsigned char)p[n] & 0xC0) == 0x80) n--;
    std::memcpy(lpszBuffer, p, (size_t)n);
    return n;
}

CString CRichEditCtrl::FwGetLineText(int nLine) const
{
    EditData* d = ED(this);
    if (!d) return CString();
    QTextBlock b = d->edit->document()->findBlockByNumber(nLine);
    if (!b.isValid()) return CString();
    return CString(b.text().toUtf8().constData());
}

int CRichEditCtrl::GetFirstVisibleLine() const
{
    EditData* d = ED(this);
    if (!d) return 0;
    // The point is in viewport coordinates, so this finds the line at the top left corner, even if
    // its first wrapped rows are scrolled out of view.
    return d->edit->cursorForPosition(QPoint(0, 0)).blockNumber();
}

void CRichEditCtrl::LineScroll(int nLines, int)
{
    EditData* d = ED(this);
    if (!d) return;
    QScrollBar* sb = d->edit->verticalScrollBar();
    // The scroll bar counts pixels, so lines are turned into pixels by the font's line spacing: 3
    // lines at 15 pixels move it by 45. The bar itself stops at its ends.
    const int lineHeight = std::max(1, d->edit->fontMetrics().lineSpacing());
    sb->setValue(sb->value() + nLines * lineHeight);
}

// ------------------------------------------------------------ text and selection

long CRichEditCtrl::GetTextLength() const
{
    EditData* d = ED(this);
    return d ? FromDoc(d, DocLength(d)) : 0;
}

void CRichEditCtrl::GetSel(long& nStartChar, long& nEndChar) const
{
    EditData* d = ED(this);
    if (!d) {
        nStartChar = nEndChar = 0;
        return;
    }
    const QTextCursor c = d->edit->textCursor();
    nStartChar = FromDoc(d, c.selectionStart());
    nEndChar = FromDoc(d, c.selectionEnd());
}

void CRichEditCtrl::GetSel(CHARRANGE& cr) const
{
    long s = 0, e = 0;
    GetSel(s, e);
    cr.cpMin = (LONG)s;
    cr.cpMax = (LONG)e;
}

void CRichEditCtrl::SetSel(long nStartChar, long nEndChar)
{
    EditData* d = ED(this);
    if (!d) return;
    const int len = DocLength(d);
    int s, e;
    if (nStartChar == 0 && nEndChar == -1) {
        s = 0;
        e = len;
    } else if (nStartChar < 0) {
        // A negative start puts the caret at the end whatever nEndChar says.
        s = e = len;
    } else {
        s = std::min(ToDoc(d, nStartChar), len);
        e = nEndChar < 0 ? len : std::min(ToDoc(d, nEndChar), len);
    }
    QTextCursor c(d->edit->document());
    // The anchor goes to the start and the caret to the end, which is where later Shift+arrow
    // moves extend from.
    c.setPosition(s);
    c.setPosition(e, QTextCursor::KeepAnchor);
    d->edit->setTextCursor(c);
    // Replaces any insertion format chosen earlier, so SetSelectionCharFormat must come after
    // SetSel to have an effect on new text.
    TakeFormatAtCaret(d);
}

void CRichEditCtrl::SetSel(CHARRANGE& cr) { SetSel(cr.cpMin, cr.cpMax); }

void CRichEditCtrl::ReplaceSel(LPCTSTR lpszNewText, BOOL)
{
    EditData* d = ED(this);
    if (!d) return;
    QString text = QString::fromUtf8(lpszNewText ? lpszNewText : "");
    // Pairs go first; otherwise "\r\n" would become two line ends.
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    QTextCursor c = d->edit->textCursor();
    // The control's limit cuts what would not fit.
    const long room = d->limit - (FromDoc(d, DocLength(d)) - (FromDoc(d, c.selectionEnd()) - FromDoc(d, c.selectionStart())));
    QList<uint> cps = text.toUcs4();
    // The selection counts as free room because it is about to go: limit 10, length 8 and 3
    // selected leave 5. Room is negative if the limit was lowered below the present length; then
    // the selection is removed and nothing goes in. Cutting code points never splits a surrogate
    // pair.
    if ((long)cps.size() > room) cps = cps.mid(0, (int)std::max(0L, room));
    for (uint u : cps)
        if (u > 0xFFFF) d->wide = true;
    text = QString::fromUcs4(reinterpret_cast<const char32_t*>(cps.constData()), cps.size());
    c.beginEditBlock();
    c.removeSelectedText();
    const QStringList parts = text.split('\n');
    for (int i = 0; i < parts.size(); i++) {
        // Each part after the first opens a new block, so "a\n\nb" makes two blocks and leaves the
        // middle one empty. The block takes the insertion format too, so that an empty line
        // carries it.
        if (i > 0) c.insertBlock(QTextBlockFormat(), d->insertFmt);
        if (!parts[i].isEmpty()) c.insertText(parts[i], d->insertFmt);
    }
    c.endEditBlock();
    d->edit->setTextCursor(c);
    d->edit->ensureCursorVisible();
}

CString CRichEditCtrl::GetSelText() const
{
    EditData* d = ED(this);
    if (!d) return CString();
    QString t = d->edit->textCursor().selectedText();
    // Qt marks block ends in a selection with U+2029. One character replaces one, so the text's
    // length still matches the range from GetSel.
    t.replace(QChar::ParagraphSeparator, '\r');
    return CString(t.toUtf8().constData());
}

void CRichEditCtrl::Clear()
{
    EditData* d = ED(this);
    if (!d) return;
    QTextCursor c = d->edit->textCursor();
    c.removeSelectedText();
    d->edit->setTextCursor(c);
}

void CRichEditCtrl::LimitText(long nChars)
{
    // Text already present is not shortened; the limit is applied when ReplaceSel or FwAppendRuns
    // inserts.
    if (EditData* d = ED(this)) d->limit = nChars > 0 ? nChars : 32767;
}

long CRichEditCtrl::GetLimitText() const
{
    EditData* d = ED(this);
    return d ? d->limit : 32767;
}

void CRichEditCtrl::SetReadOnly(BOOL bReadOnly)
{
    // The flag is tested for typed characters and the Delete key. ReplaceSel, Clear and WM_SETTEXT
    // ignore it, so a program can still write into a read-only control.
    if (EditData* d = ED(this)) d->readOnly = bReadOnly != FALSE;
}

// ------------------------------------------------------------ formats

BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT& cf)
{
    EditData* d = ED(this);
    if (!d) return FALSE;
    d->defaultFmt = ToFormat(cf, d->defaultFmt, AutoColour(d));
    // The document's default font reaches text whose format names no size or family. Colour is
    // stored with the characters, so existing text keeps its own.
    QFont f = d->edit->document()->defaultFont();
    if (d->defaultFmt.fontPointSize() > 0) f.setPointSizeF(d->defaultFmt.fontPointSize());
    const QStringList fam = d->defaultFmt.fontFamilies().toStringList();
    if (!fam.isEmpty()) f.setFamilies(fam);
    d->edit->document()->setDefaultFont(f);
    if (DocLength(d) == 0) d->insertFmt = d->defaultFmt;
    return TRUE;
}

BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT& cf)
{
    EditData* d = ED(this);
    if (!d) return FALSE;
    QTextCursor c = d->edit->textCursor();
    if (c.hasSelection()) {
        // mergeCharFormat keeps what the mask leaves out.
        QTextCharFormat f = ToFormat(cf, QTextCharFormat(), AutoColour(d));
        c.mergeCharFormat(f);
    }
    // Done with or without a selection. With none, this is the call's whole effect: it prepares
    // the format of the next insertion.
    d->insertFmt = ToFormat(cf, d->insertFmt, AutoColour(d));
    return TRUE;
}

BOOL CRichEditCtrl::SetWordCharFormat(CHARFORMAT& cf) { return SetSelectionCharFormat(cf); }

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT& cf) const
{
    EditData* d = ED(this);
    if (!d) return 0;
    FromFormat(d->defaultFmt, cf, AutoColour(d));
    return cf.dwMask;
}

DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT& cf) const
{
    EditData* d = ED(this);
    if (!d) return 0;
    // Reads the insertion format, not the selected text. After SetSel that is the first selected
    // character's format, and a mixed selection is not reported as such.
    FromFormat(d->insertFmt, cf, AutoColour(d));
    return cf.dwMask;
}

COLORREF CRichEditCtrl::SetBackgroundColor(BOOL bSysColor, COLORREF cr)
{
    EditData* d = ED(this);
    if (!d) return 0;
    const COLORREF old = d->background;
    d->background = bSysColor ? RGB(255, 255, 255) : cr;
    QPalette p = d->edit->palette();
    p.setColor(QPalette::Base, ToQ(d->background));
    d->edit->setPalette(p);
    return old;
}

COLORREF CRichEditCtrl::FwGetCharColor(long nIndex) const
{
    EditData* d = ED(this);
    if (!d) return 0;
    const int pos = ToDoc(d, nIndex);
    if (pos < 0 || pos >= DocLength(d)) return FromQ(AutoColour(d));
    QTextCursor c(d->edit->document());
    // One past the character, because charFormat looks at the one before the cursor.
    c.setPosition(pos + 1);
    const QTextCharFormat f = c.charFormat();
    return FromQ(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : AutoColour(d));
}

// ------------------------------------------------------------ console calls

void CRichEditCtrl::FwAppendRuns(const FW_RICHEDIT_RUN* pRuns, int nRuns)
{
    EditData* d = ED(this);
    if (!d || !pRuns || nRuns <= 0) return;
    // A separate cursor leaves the widget's own selection alone until the text is in place.
    QTextCursor c(d->edit->document());
    c.movePosition(QTextCursor::End);
    // The format SetSel(-1, -1) would take: the last character's.
    const QTextCharFormat base = DocLength(d) == 0 ? d->defaultFmt : c.charFormat();
    long room = d->limit - FromDoc(d, DocLength(d));
    // If the control is already full the loop never runs, and the insertion format is put back
    // unchanged.
    QTextCharFormat fmt = d->insertFmt;
    c.beginEditBlock();
    for (int r = 0; r < nRuns && room > 0; r++) {
        QString text = QString::fromUtf8(pRuns[r].text ? pRuns[r].text : "");
        text.replace("\r\n", "\n");
        text.replace('\r', '\n');
        QList<uint> cps = text.toUcs4();
        // With room for 4, runs of 3 and 5 characters give the first whole and one character of
        // the second; room is then 0 and the loop ends.
        if ((long)cps.size() > room) cps = cps.mid(0, (int)room);
        room -= (long)cps.size();
        for (uint u : cps)
            if (u > 0xFFFF) d->wide = true;
        text = QString::fromUcs4(reinterpret_cast<const char32_t*>(cps.constData()), cps.size());
        // Each run starts again from the base, so runs differ in colour alone.
        fmt = base;
        fmt.setForeground(ToQ(pRuns[r].color));
        const QStringList parts = text.split('\n');
        for (int i = 0; i < parts.size(); i++) {
            if (i > 0) c.insertBlock(QTextBlockFormat(), fmt);
            if (!parts[i].isEmpty()) c.insertText(parts[i], fmt);
        }
    }
    c.endEditBlock();
    d->insertFmt = fmt;
    d->edit->setTextCursor(c);
    d->edit->ensureCursorVisible();
}

void CRichEditCtrl::FwTruncate(long nChar)
{
    EditData* d = ED(this);
    if (!d) return;
    const int len = DocLength(d);
    const int pos = std::min(ToDoc(d, std::max(0L, nChar)), len);
    // Cutting at or past the end changes nothing. Otherwise the line end before nChar stays, so
    // cutting at the start of a line leaves that line empty.
    if (pos >= len) return;
    QTextCursor c(d->edit->document());
    c.setPosition(pos);
    c.setPosition(len, QTextCursor::KeepAnchor);
    c.removeSelectedText();
}

// ------------------------------------------------------------ default handling

LRESULT CRichEditCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    EditData* d = ED(this);
    if (!d) return CWnd::DefWindowProc(message, wParam, lParam);
    QTextEdit* e = d->edit;
    switch (message) {
    case WM_CHAR: {
        if (d->readOnly) return 0;
        const UINT ch = (UINT)wParam;
        if (ch == 8) {
            QTextCursor c = e->textCursor();
            if (c.hasSelection()) c.removeSelectedText();
            else c.deletePreviousChar();
            e->setTextCursor(c);
            return 0;
        }
        if (ch == 13) {
            // Both styles are required; without them Return is swallowed. ReplaceSel turns the
            // "\r" into a new block.
            if ((GetStyle() & ES_MULTILINE) && (GetStyle() & ES_WANTRETURN)) ReplaceSel("\r");
            return 0;
        }
        // Other control characters, such as those from Ctrl+letter, are dropped; Tab is inserted
        // as text.
        if (ch < 32 && ch != 9) return 0;
        const char32_t c32 = (char32_t)ch;
        // Going through ReplaceSel applies the limit, the wide flag and the insertion format to
        // typed text as well.
        ReplaceSel(QString::fromUcs4(&c32, 1).toUtf8().constData());
        return 0;
    }
    case WM_KEYDOWN: {
        QTextCursor c = e->textCursor();
        const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        const QTextCursor::MoveMode mode = shift ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
        switch (wParam) {
        case VK_LEFT: c.movePosition(QTextCursor::Left, mode); break;
        case VK_RIGHT: c.movePosition(QTextCursor::Right, mode); break;
        // Up, Down, Home and End move by displayed row, so in a wrapped line they can stop inside
        // what LineIndex counts as one line.
        case VK_UP: c.movePosition(QTextCursor::Up, mode); break;
        case VK_DOWN: c.movePosition(QTextCursor::Down, mode); break;
        case VK_HOME: c.movePosition(QTextCursor::StartOfLine, mode); break;
        case VK_END: c.movePosition(QTextCursor::EndOfLine, mode); break;
        case VK_DELETE:
            if (d->readOnly) return 0;
            if (c.hasSelection()) c.removeSelectedText();
            else c.deleteChar();
            break;
        // Leaves before TakeFormatAtCaret. A letter's key-down comes before its WM_CHAR, and
        // refreshing the format here would lose a colour chosen for that letter.
        default: return 0;
        }
        e->setTextCursor(c);
        TakeFormatAtCaret(d);
        return 0;
    }
    case WM_LBUTTONDOWN: {
        const QPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        // The message's point is relative to the whole widget, while cursorForPosition expects
        // viewport coordinates.
        QTextCursor c = e->cursorForPosition(e->viewport()->mapFrom(e, pt));
        e->setTextCursor(c);
        TakeFormatAtCaret(d);
        e->setFocus();
        return 0;
    }
    case WM_MOUSEWHEEL: {
        const short delta = (short)HIWORD(wParam);
        // Multiplying first keeps small wheel steps: a delta of 40 gives -1, where dividing first
        // would give 0. A full notch of 120 scrolls up three lines; the cast to short keeps the
        // sign for the other direction.
        LineScroll(-3 * delta / WHEEL_DELTA);
        return 0;
    }
    case WM_SETTEXT: {
        // Selecting everything frees the whole limit for the new text, which takes the format of
        // the old first character, or the default if there was none.
        SetSel(0, -1);
        ReplaceSel((LPCTSTR)lParam);
        return TRUE;
    }
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}
