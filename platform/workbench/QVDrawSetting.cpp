/*
 * Moves a document's drawing settings to and from an archive, one sized record at a time, and puts
 * font face names into the form the stored record uses.
 */
#include "QVDrawSetting.h"

#include "fw_archive.h"
#include "fw_string.h"
#include "QVGeometry.h"

void QVSerializeDrawSetting(CArchive& ar, tagQVDRAWSETTING& ds)
{
    // The .pre order: header, user window, current window, grid, snap, sizes,
    // units, colours, stage, font, right button.
    BYTE* const records[] = {
        reinterpret_cast<BYTE*>(&ds.dwSize),        reinterpret_cast<BYTE*>(&ds.UserWindow),
        reinterpret_cast<BYTE*>(&ds.CurrentWindow), reinterpret_cast<BYTE*>(&ds.GridInfo),
        reinterpret_cast<BYTE*>(&ds.SnapInfo),      reinterpret_cast<BYTE*>(&ds.SizeInfo),
        reinterpret_cast<BYTE*>(&ds.UnitInfo),      reinterpret_cast<BYTE*>(&ds.ColorInfo),
        reinterpret_cast<BYTE*>(&ds.StageInfo),     reinterpret_cast<BYTE*>(&ds.FontInfo),
        reinterpret_cast<BYTE*>(&ds.RButtonInfo),
    };
    // Storing and loading walk the same table, so both directions keep the same order of records.
    for (BYTE* record : records)
    {
        if (ar.IsStoring())
            WriteSizedStructure(ar, record);
        else
            ReadSizedStructure(ar, record);
    }
}

void QVSetFontFaceName(tagQVFONTINFO& info, const char* faceUtf8)
{
    // A null name is stored like an empty one.
    FwCopyToCP936Field(info.szFaceName, static_cast<int>(sizeof info.szFaceName), faceUtf8 ? faceUtf8 : "");
}
