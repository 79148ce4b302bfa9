#pragma once
// The two guards before objects of a material kind are made: the kind's
// table must hold a material, and for the reinforcements the user chooses
// which one the new objects take. Draw commands and conversions call them
// through these two functions.
#include "fw_types.h"

#include "SkarvelExport.h"

class CSkarvelDoc;

// Material kinds, numbered as everywhere in the module.
enum
{
    SKARVEL_KIND_SOIL = 0,
    SKARVEL_KIND_SOILNAIL = 1,
    SKARVEL_KIND_SOILANCHOR = 2,
    SKARVEL_KIND_RETAININGWALL = 3,
    SKARVEL_KIND_ANTISLIDEPILE = 4,
    SKARVEL_KIND_GEOTEXTILE = 5
};

// The number of materials of a kind in the document's tables (0 for a
// kind outside 0-5).
CSKARVEL_API int SkarvelMaterialCount(const CSkarvelDoc& doc, int kind);

// TRUE when the kind's table holds a material. Otherwise the kind's
// warning (module string 17 + kind) is shown and FALSE answered.
// Not built yet: the material-undefined dialog, which also offers the
// kind's material library; a plain message box stands for it.
CSKARVEL_API BOOL SkarvelCheckMaterialDefined(CSkarvelDoc& doc, int kind);

// The type choice of a reinforcement kind (modes 1-5): IDOK when the user
// accepted, the chosen material then being the kind's current type.
// Not built yet: the type-choice dialog; it answers IDOK and leaves the
// current type as stored.
CSKARVEL_API int SkarvelChooseType(CSkarvelDoc& doc, int mode);
