// The writers of "stability.txt" and the outline preparation.
// Not built yet: the ordered outline and the seven sections. Until they
// are, the preparation leaves both lists empty, so every run is refused
// for its stage before any file is written or the solver is called.
#include "QVSlopeAnalysis.h"

int CQVSlopeAnalysis::PrepareOutline(WORD, WORD)
{
    ClearLists();
    return 0;
}

void CQVSlopeAnalysis::WriteOutlineToFile(FILE*, WORD, WORD) {}
void CQVSlopeAnalysis::WriteReinforcementToFile(FILE*, WORD, WORD) {}
void CQVSlopeAnalysis::WriteOverloadToFile(FILE*, WORD, WORD) {}
void CQVSlopeAnalysis::WriteWaterLevelToFile(FILE*, WORD, WORD) {}
void CQVSlopeAnalysis::WriteOtherParaToFile(FILE*) {}
void CQVSlopeAnalysis::WriteOptInfoToFile(FILE*) {}
void CQVSlopeAnalysis::WritePushForcePositionToFile(FILE*) {}
