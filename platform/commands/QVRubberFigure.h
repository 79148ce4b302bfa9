#pragma once
// The rubber figures of the circle and arc commands: the command's private
// object, in the background colour XOR the document's current colour, drawn
// with XOR on a client DC of the view, so that drawing it again erases it.
#include "QVDrawSetting.h"

class CQVView;
class CQVDoc;

namespace qvrubber
{
// Calls draw(settings) with settings for a client DC of the view, when the
// view has a window; does nothing otherwise.
template <class F>
void OnClientDC(CQVView* pView, CQVDoc* pDoc, F draw);
} // namespace qvrubber

#include "QVRubberFigure.inl"
