#pragma once
// An object's property sheet run for tests: the modal sheet is answered by
// one step that drives it (the step presses OK or leaves it to be
// cancelled), then by what more() scripts for the questions the step
// raises, in order; the caller's answerer keeps what was asked.
#include <gtest/gtest.h>

#include <functional>

#include "QVDrwGeneral.h"
#include "fw_modal.h"
#include "fw_propsheet.h"

// What ModifyProperty answered; the sheet runs on list when one is given.
inline BOOL RunPropertySheet(CQVScriptedAnswerer& answerer, CQVDrwGeneral* obj, tagQVDRAWSETTING& ds,
                             CQVDrwList* list, const std::function<void(CPropertySheet*)>& step,
                             const std::function<void(CQVScriptedAnswerer&)>& more = nullptr)
{
    answerer.Answer(QVMODAL_DIALOG, [&](CQVModalRequest& r) {
        CPropertySheet* sheet = AfxGetRequestSheet(r);
        EXPECT_NE(sheet, nullptr);
        if (sheet)
            step(sheet);
        return IDCANCEL;
    });
    if (more)
        more(answerer);
    CQVModalAnswererScope scope(&answerer);
    return obj->ModifyProperty(ds, list);
}
