#pragma once
// Helpers shared by the platform's tests: a line added to a document the way
// the drawing commands add one, a document's archive bytes, and pixel
// counting in a client image (the framework's).
#include <string>

#include "QVDoc.h"
#include "QVLine.h"
#include "fw_gdi.h"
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

using fwtest::CountPixels;

// Pixels of colour c in image row y.
inline int CountInRow(const CClientImage& img, int y, COLORREF c)
{
    return CountPixels(img, c, 0, y, -1, y + 1);
}

} // namespace qvtest
