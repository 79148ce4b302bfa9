#pragma once
// The table of material kinds the material dialogs and their files share:
// per kind the template, the grid's columns (header, display format, the
// record field each fills), the texts, the button and command ids, the
// library file's extension, and how to reach the kind's table, name
// counter, current type and objects in the graphic data.
#include <cstddef>

#include "fw_types.h"

#include "SkarvelMaterials.h"

#include "QVDrwGeneral.h"

class CSkarvelGraphicData;

enum
{
    SKARVEL_COLUMN_NAME = -1,   // the name cell
    SKARVEL_COLUMN_COLOUR = -2, // the soil layer's colour cell (its background)
    SKARVEL_MAX_COLUMNS = 9
};

struct SkarvelMaterialColumn
{
    const char* header;
    const char* format; // display format of a value column
    int offset;         // the record's double at this offset, or SKARVEL_COLUMN_*
};

struct SkarvelMaterialKindInfo
{
    int kind;
    UINT idd;
    int nameColumn;
    int columnCount;
    SkarvelMaterialColumn columns[SKARVEL_MAX_COLUMNS];
    const char* inUse; // the refusal to delete a material in use
    UINT drawButton;
    UINT drawCommand;
    // Library files (an empty extension: the kind has none).
    UINT importButton;
    UINT exportButton;
    const char* extension;
    const char* filter;
    const char* wrongFile;

    CQVDrwList* CSkarvelGraphicData::*roleList;
    int CSkarvelGraphicData::*nameCounter;
    int CSkarvelGraphicData::*curType; // null for soil layers

    int (*count)(const CSkarvelGraphicData& gd);
    const char* (*record)(const CSkarvelGraphicData& gd, int index); // the record's bytes
    void (*clear)(CSkarvelGraphicData& gd);
    // Appends the record built from one row of texts (one per column).
    void (*append)(CSkarvelGraphicData& gd, const CString* texts, int count, COLORREF color);
    // An object's material index (-1 for an object of another class), and
    // setting it (nothing for another class).
    int (*getIndex)(CQVDrwGeneral* obj);
    void (*setIndex)(CQVDrwGeneral* obj, int index);
};

// The row of a kind (0-5); a kind outside answers the soil layers' row.
const SkarvelMaterialKindInfo& SkarvelMaterialKind(int kind);
// The number of value columns of the kind (the values of a file record).
int SkarvelMaterialValueCount(const SkarvelMaterialKindInfo& info);
