#pragma once
// Helpers shared by the platform's tests: a line added to a document the way
// the drawing commands add one, a strip load on a line, a document's archive
// bytes, a document that counts its snapshots, a view that records hints,
// and pixel counting in a client image (the framework's).
#include <string>
#include <vector>

#include "QVBndFrc.h"
#include "QVDoc.h"
#include "QVDrwBnd.h"
#include "QVLine.h"
#include "fw_gdi.h"
#include "fw_view.h"
#include "FwTestUtil.h"

namespace qvtest
{

// A live line on the given layer, added in stage 0 with increment 1.
inline CQVLine* AddTestLine(CQVDoc& doc, double x1, double y1, double x2, double y2,
                            const char* layer = "0")
{
    CQVLine* line = nullptr;
    doc.NewObject(line);
    line->FromPoint(x1, y1);
    line->ToPoint(x2, y2);
    line->SetLayerName(layer);
    line->SetAddStage(0, 1);
    return line;
}

// A strip load of (10, 0, 0) at both ends on the carrier, in the document.
inline CQVDrwBndFrc* AddStripLoad(CQVDoc& doc, CQVLine* carrier)
{
    CQVDrwBndFrc* load = nullptr;
    doc.NewObject(load);
    load->SetFrcType(2);
    const double v[3] = {10, 0, 0};
    load->SetFrcValue(v);
    CQVBndFrc* holder = new CQVBndFrc;
    holder->SetFrcValue(v);
    load->SetNextFrc(holder);
    load->SetObject(carrier);
    return load;
}

// The document stored as a save stores it (the settings records included):
// equal bytes, nothing of the model changed.
inline std::string ArchiveOf(CQVDoc& doc)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = &doc;
        doc.Serialize(ar);
        ar.Close();
    }
    return std::string(reinterpret_cast<const char*>(file.GetBuffer()), file.GetLength());
}

// A platform document that tells how many undo snapshots it holds.
class CUndoCountDoc : public CQVDoc
{
public:
    int UndoCount() const { return m_UndoList.GetCount(); }
};

// A windowless view that records the hints the document sends.
class CHintView : public CView
{
public:
    std::vector<LPARAM> hints;
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM lHint, CObject*) override { hints.push_back(lHint); }
};

using fwtest::CountPixels;

// Pixels of colour c in image row y.
inline int CountInRow(const CClientImage& img, int y, COLORREF c)
{
    return CountPixels(img, c, 0, y, -1, y + 1);
}

} // namespace qvtest
