#pragma once
// The form of a dialog template, as the template tests check it first: it
// builds, shows its caption, and names each control id once.
#include <gtest/gtest.h>

#include <QWidget>

#include <set>
#include <string>

#include "fw_dlgtemplate_qt.h"
#include "fw_wnd_qt.h"

// The form (owned by the caller); a NULL form has failed the test already.
inline FwDialogForm BuildCheckedForm(int nID, const std::string& caption)
{
    QString error;
    FwDialogForm form = FwBuildDialogForm(nID, nullptr, &error);
    EXPECT_NE(form.form, nullptr) << error.toStdString();
    if (!form.form)
        return form;
    EXPECT_EQ(form.caption.toStdString(), caption);
    std::set<int> ids;
    for (const auto& c : form.controls)
        EXPECT_TRUE(ids.insert(c.first).second) << "duplicate " << c.first;
    return form;
}

// Control nID of the form, showing text when one is given; NULL (failed)
// when the form lacks it.
inline QWidget* CheckedControl(QWidget* form, int nID, const char* text)
{
    QWidget* w = FwFindControl(form, nID);
    EXPECT_NE(w, nullptr);
    if (w && text) {
        EXPECT_EQ(w->property("text").toString().toStdString(), text);
    }
    return w;
}
