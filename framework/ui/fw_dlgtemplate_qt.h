#pragma once
// Private to the layer and the kit: dialog templates as Qt forms.
//
// A template is the Qt Designer file resources/<library>/dialogs/<id>.ui,
// compiled into its library as the resource ("DIALOG", id). It is found by
// id along the resource chain (the current module first), and the form is
// built here from the file: widgets, layouts, properties (dynamic ones
// included, such as ctrlId and group) and combo items. Custom classes (the
// kit's colour button, the grid) are made by the factories registered for
// their class names; an unknown class becomes a plain QWidget.

#include "fw_types.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

#include "fw_export.h"

struct FwDialogForm {
    QWidget* form = nullptr;          // the root widget (owned by the caller)
    QString caption;                  // windowTitle of the root
    HINSTANCE hModule = nullptr;      // the module the template came from
    // The controls with a ctrlId (other than -1 and 0), in template order.
    std::vector<std::pair<int, QWidget*>> controls;
};

// Builds the form of template nID (NULL form when no module holds it or the
// file is malformed; *pError says which).
FW_API FwDialogForm FwBuildDialogForm(UINT nID, QWidget* parent, QString* pError = nullptr);
// Builds a form from template bytes (tests of the loader, and FwBuildDialogForm).
FW_API FwDialogForm FwBuildDialogFormFromBytes(const char* pData, UINT nSize, QWidget* parent,
                                               QString* pError = nullptr);

typedef std::function<QWidget*(QWidget* parent)> FwWidgetFactory;
// The factory of a custom class of the templates (the kit registers its own).
FW_API void FwRegisterDialogWidgetClass(const char* pszClassName, FwWidgetFactory factory);

class CWnd;
// The control object a dialog attaches to a widget of a custom class (the
// kit's grid and colour button), so that GetDlgItem answers that class.
FW_API void FwRegisterDialogControlClass(const char* pszClassName, std::function<CWnd*()> factory);
// The object for a widget of the template (NULL: the layer's own choice).
FW_API CWnd* FwNewRegisteredControl(QWidget* w);

// Whether a control text marks a mnemonic (a lone "&"; "&&" is a plain "&").
FW_API bool FwHasMnemonic(const QString& text);
// The text as shown without a mnemonic: each "&x" becomes "x", "&&" one "&".
FW_API QString FwStripMnemonic(const QString& text);

// The control with ctrlId nID at or below w (NULL when none).
FW_API QWidget* FwFindControl(QWidget* w, int nID);
