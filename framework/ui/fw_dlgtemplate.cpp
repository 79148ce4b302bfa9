// Dialog templates: Qt Designer files found along the resource chain, built
// into forms without uic, so that a module's template of the same id wins
// while that module is current (its CQVLocalResource guard).

#include "fw_dlgtemplate_qt.h"

#include "fw_resource.h"
#include "fw_wnd.h"
#include "fw_wnd_qt.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QXmlStreamReader>

#include <map>
#include <memory>
#include <string>

namespace {

// Turns a Designer XML file into live Qt widgets. The bytes are first parsed into a tree of nodes,
// and a builder then walks that tree recursively, creating each widget, applying its properties
// and filling its layouts. On the way it records the widgets in template order, the controls with
// an id and the current radio group. Labels get their buddies only after the walk, since a buddy
// comes later in that order. Two registries keyed by class name supply custom widgets and their
// control objects, so registration has to come before a form is built or its controls attached.
struct Node {
    QString name;
    QXmlStreamAttributes attrs;
    QString text;
    std::vector<std::unique_ptr<Node>> kids;
    const Node* Child(const char* n) const
    {
        for (auto& k : kids)
            if (k->name == QLatin1String(n)) return k.get();
        return nullptr;
    }
    QString Attr(const char* n) const { return attrs.value(QLatin1String(n)).toString(); }
};

// Keeps a stack of open elements: a start tag hangs a new node under the top one and an end tag
// pops it. Malformed XML or a root other than "ui" gives null, with the reason in pError when the
// caller passed one.
std::unique_ptr<Node> Parse(const QByteArray& bytes, QString* pError)
{
    QXmlStreamReader r(bytes);
    std::unique_ptr<Node> root;
    std::vector<Node*> stack;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            auto n = std::make_unique<Node>();
            n->name = r.name().toString();
            n->attrs = r.attributes();
            // The raw pointer stays good after the move below, because moving the unique_ptr does
            // not move the heap node it owns.
            Node* raw = n.get();
            if (stack.empty()) root = std::move(n);
            else stack.back()->kids.push_back(std::move(n));
            stack.push_back(raw);
        } else if (r.isEndElement()) {
            if (!stack.empty()) stack.pop_back();
        } else if (r.isCharacters() && !stack.empty()) {
            // The reader may deliver one element's text in several pieces, so they are appended.
            // Containers also collect the whitespace between their children.
            stack.back()->text += r.text();
        }
    }
    // atEnd is also true after a parse error, so the loop ending does not mean the document was
    // whole; a partial tree is dropped here.
    if (r.hasError()) {
        if (pError) *pError = QStringLiteral("line %1: %2").arg(r.lineNumber()).arg(r.errorString());
        return nullptr;
    }
    if (!root || root->name != QLatin1String("ui")) {
        if (pError) *pError = QStringLiteral("no <ui> element");
        return nullptr;
    }
    return root;
}

// The map is built on first use, so a registration running during static initialisation of another
// source file still finds it constructed.
std::map<std::string, FwWidgetFactory>& Factories()
{
    static std::map<std::string, FwWidgetFactory> m;
    return m;
}

// The value of a <property>: its one child element.
QVariant Value(const Node& prop, const QObject* target, const QString& name)
{
    if (prop.kids.empty()) return {};
    const Node& v = *prop.kids.front();
    if (v.name == QLatin1String("string")) return v.text;
    if (v.name == QLatin1String("number")) return v.text.trimmed().toInt();
    if (v.name == QLatin1String("double")) return v.text.trimmed().toDouble();
    if (v.name == QLatin1String("bool")) return v.text.trimmed() == QLatin1String("true");
    if (v.name == QLatin1String("size")) {
        const Node* w = v.Child("width");
        const Node* h = v.Child("height");
        return QSize(w ? w->text.toInt() : 0, h ? h->text.toInt() : 0);
    }
    if (v.name == QLatin1String("enum") || v.name == QLatin1String("set")) {
        // Enum text can only be resolved against the property's own meta data, which is why the
        // target object is passed in. A property the class does not declare has no key table.
        const int i = target->metaObject()->indexOfProperty(name.toLatin1().constData());
        if (i < 0) return {};
        const QMetaProperty mp = target->metaObject()->property(i);
        if (!mp.isEnumType()) return {};
        QString key = v.text.trimmed();
        QStringList keys = key.split(QLatin1Char('|'));
        // Qt's key lookup is given bare names: "Qt::AlignRight|Qt::AlignVCenter" becomes
        // "AlignRight|AlignVCenter". A key without "::" is kept whole from position 0.
        for (QString& k : keys) k = k.mid(k.lastIndexOf(QLatin1String("::")) >= 0 ? k.lastIndexOf(QLatin1String("::")) + 2 : 0);
        bool ok = false;
        // A flag type combines all the keys with "|"; a plain enum takes the first key alone.
        const int value = mp.isFlagType() ? mp.enumerator().keysToValue(keys.join(QLatin1Char('|')).toLatin1().constData(), &ok)
                                          : mp.enumerator().keyToValue(keys.front().toLatin1().constData(), &ok);
        return ok ? QVariant(value) : QVariant();
    }
    return {};
}

void ApplyProperties(QObject* o, const Node& n)
{
    for (auto& k : n.kids) {
        if (k->name != QLatin1String("property")) continue;
        const QString name = k->Attr("name");
        QVariant v = Value(*k, o, name);
        if (!v.isValid()) continue;
        if (name == QLatin1String("geometry")) continue;  // positions come from layouts
        // A name the class does not declare becomes a dynamic property in Qt. That is how ctrlId,
        // group and iconId reach the widget for the code that reads them back.
        o->setProperty(name.toLatin1().constData(), v);
    }
}

// An item without text yields an empty string, so it still takes its place in the combo, list or
// header and the positions after it do not shift.
QString ItemText(const Node& item)
{
    for (auto& p : item.kids)
        if (p->name == QLatin1String("property") && p->Attr("name") == QLatin1String("text") && !p->kids.empty())
            return p->kids.front()->text;
    return {};
}

// Holds the state of one form's construction; group and root carry over between recursive calls,
// so a radio group can span several containers.
struct Builder {
    FwDialogForm* out;
    QButtonGroup* group = nullptr;  // the radio group being filled
    QWidget* root = nullptr;
    std::vector<QWidget*> order;    // every widget, in template order

    QWidget* MakeWidget(const QString& cls, QWidget* parent)
    {
        // Registered factories are asked first, so one registered under a stock Qt class name
        // replaces the stock widget.
        auto f = Factories().find(cls.toStdString());
        if (f != Factories().end()) return f->second(parent);
        if (cls == QLatin1String("QDialog")) return new QDialog(parent);
        if (cls == QLatin1String("QWidget")) return new QWidget(parent);
        if (cls == QLatin1String("QLabel")) return new QLabel(parent);
        if (cls == QLatin1String("QLineEdit")) return new QLineEdit(parent);
        if (cls == QLatin1String("QPlainTextEdit")) return new QPlainTextEdit(parent);
        if (cls == QLatin1String("QPushButton")) return new QPushButton(parent);
        if (cls == QLatin1String("QCheckBox")) return new QCheckBox(parent);
        if (cls == QLatin1String("QRadioButton")) return new QRadioButton(parent);
        if (cls == QLatin1String("QComboBox")) return new QComboBox(parent);
        if (cls == QLatin1String("QGroupBox")) return new QGroupBox(parent);
        if (cls == QLatin1String("QFrame")) return new QFrame(parent);
        if (cls == QLatin1String("QListWidget")) return new QListWidget(parent);
        if (cls == QLatin1String("QTreeWidget")) return new QTreeWidget(parent);
        if (cls == QLatin1String("QTableWidget")) return new QTableWidget(parent);
        if (cls == QLatin1String("QSpinBox")) return new QSpinBox(parent);
        if (cls == QLatin1String("QScrollBar")) return new QScrollBar(parent);
        if (cls == QLatin1String("QStackedWidget")) return new QStackedWidget(parent);
        if (cls == QLatin1String("QTabWidget")) return new QTabWidget(parent);
        return new QWidget(parent);
    }

    // Builds one widget and, through recursion, what lies below it. Properties are applied before
    // anything else reads them, because the icon, the id and the group flag all come from there.
    QWidget* BuildWidget(const Node& n, QWidget* parent)
    {
        QWidget* w = MakeWidget(n.Attr("class"), parent);
        // The class name from the template is kept because the widget may be of another type, such
        // as a plain QWidget for an unknown class; FwNewRegisteredControl looks it up by this
        // property.
        w->setProperty("templateClass", n.Attr("class"));
        if (!root) root = w;
        // Recorded before the children are built, so a parent precedes its children and order
        // follows the file. SetBuddies depends on this.
        order.push_back(w);
        w->setObjectName(n.Attr("name"));
        ApplyProperties(w, n);
        // An icon static (SS_ICON): the label shows the icon resource iconId.
        if (auto* label = qobject_cast<QLabel*>(w))
            if (w->property("iconId").isValid())
                if (HICON h = AfxLoadIcon(w->property("iconId").toUInt())) label->setPixmap(QPixmap::fromImage(FwIconImage(h)));
        // 0 stands for "no id" here. Widgets with 0 or -1 are still built but are not listed in
        // controls.
        const int id = w->property("ctrlId").isValid() ? w->property("ctrlId").toInt() : 0;
        if (auto* rb = qobject_cast<QRadioButton*>(w)) {
            // A radio with "group" starts a group (WS_GROUP); the group is exclusive by itself.
            if (!group || w->property("group").toBool()) {
                // Parented to the form's root widget, so the group is destroyed with the form and
                // not with whichever container holds its first radio.
                group = new QButtonGroup(root);
                group->setExclusive(true);
            }
            // Qt's auto-exclusion works among sibling radios of one parent, which would tie two
            // groups in the same container together.
            rb->setAutoExclusive(false);
            group->addButton(rb);
        } else if (id != 0 && id != -1 && w->property("group").toBool()) {
            // A control with an id and the group flag ends the running group, so the next radio
            // starts a new one even without the flag. Statics with id 0 or -1 do not end it.
            group = nullptr;
        }
        if (id != 0 && id != -1) out->controls.emplace_back(id, w);
        auto* combo = qobject_cast<QComboBox*>(w);
        auto* list = qobject_cast<QListWidget*>(w);
        auto* tree = qobject_cast<QTreeWidget*>(w);
        QStringList columns;
        for (auto& k : n.kids) {
            if (k->name == QLatin1String("item")) {
                if (combo) combo->addItem(ItemText(*k));
                else if (list) list->addItem(ItemText(*k));
            } else if (k->name == QLatin1String("column")) {
                columns << ItemText(*k);
            } else if (k->name == QLatin1String("layout")) {
                BuildLayout(*k, w, nullptr);
            } else if (k->name == QLatin1String("widget")) {
                QWidget* c = BuildWidget(*k, w);
                // Being a child is not enough for a page: the stack or tab widget must be told of
                // it. A tab's title comes from the "title" attribute element of the page, not of
                // the tab widget.
                if (auto* sw = qobject_cast<QStackedWidget*>(w)) sw->addWidget(c);
                else if (auto* tw = qobject_cast<QTabWidget*>(w)) {
                    QString title;
                    for (auto& a : k->kids)
                        if (a->name == QLatin1String("attribute") && a->Attr("name") == QLatin1String("title") && !a->kids.empty())
                            title = a->kids.front()->text;
                    tw->addTab(c, title);
                }
            }
        }
        // Header labels are set in one call, so the columns are gathered over the whole loop
        // first.
        if (tree && !columns.isEmpty()) tree->setHeaderLabels(columns);
        // Qt selects the first item when one is added to an empty combo; this puts it back to no
        // selection.
        if (combo) combo->setCurrentIndex(-1);
        return w;
    }

    // Exactly one attachment applies: with parentLayout the new layout is nested in it, otherwise
    // it becomes owner's own layout. Widgets are parented to owner in both cases.
    void BuildLayout(const Node& n, QWidget* owner, QLayout* parentLayout)
    {
        const QString cls = n.Attr("class");
        QLayout* l = nullptr;
        QWidget* host = owner;
        if (cls == QLatin1String("QHBoxLayout")) l = new QHBoxLayout;
        else if (cls == QLatin1String("QGridLayout")) l = new QGridLayout;
        else if (cls == QLatin1String("QStackedLayout")) {
            // Controls sharing one place are shown and hidden by the dialog's
            // own code (ShowWindow), so every one of them keeps the place's
            // geometry rather than only the layout's current one.
            auto* stack = new QStackedLayout;
            stack->setStackingMode(QStackedLayout::StackAll);
            l = stack;
        }
        else l = new QVBoxLayout;
        l->setObjectName(n.Attr("name"));
        if (parentLayout) {
            if (auto* box = qobject_cast<QBoxLayout*>(parentLayout)) box->addLayout(l);
        } else if (owner) {
            owner->setLayout(l);
        }
        for (auto& k : n.kids) {
            // Only item elements are followed, so property elements of the layout itself are
            // passed over.
            if (k->name != QLatin1String("item")) continue;
            for (auto& c : k->kids) {
                if (c->name == QLatin1String("widget")) {
                    QWidget* w = BuildWidget(*c, host);
                    AddToLayout(l, *k, w, nullptr);
                } else if (c->name == QLatin1String("layout")) {
                    if (auto* grid = qobject_cast<QGridLayout*>(l)) {
                        // AddToLayout places widgets, so a layout nested in a grid is wrapped in a
                        // plain widget that can take the item's row, column and spans.
                        auto* inner = new QWidget(host);
                        inner->setObjectName(QStringLiteral("cell"));
                        BuildLayout(*c, inner, nullptr);
                        // A layout set on a widget gets the style's default margins; without this
                        // the nested cell would sit inset from its neighbours.
                        inner->layout()->setContentsMargins(0, 0, 0, 0);
                        AddToLayout(grid, *k, inner, nullptr);
                    } else {
                        BuildLayout(*c, host, l);
                    }
                } else if (c->name == QLatin1String("spacer")) {
                    // A spacer's size and policy are not read: in a box it becomes a stretch of
                    // factor 1, and in a grid its cell simply stays empty.
                    if (auto* box = qobject_cast<QBoxLayout*>(l)) box->addStretch(1);
                }
            }
        }
    }

    // A static's mnemonic moves the focus to the next control that takes it,
    // in template order, as a dialog's tab order gives; Qt shows the "&" of a
    // label without a buddy as it is, so a label that finds none loses its
    // mnemonic marks instead.
    void SetBuddies()
    {
        for (size_t i = 0; i < order.size(); i++) {
            auto* label = qobject_cast<QLabel*>(order[i]);
            if (!label || !FwHasMnemonic(label->text())) continue;
            QWidget* buddy = nullptr;
            for (size_t j = i + 1; j < order.size() && !buddy; j++) {
                QWidget* w = order[j];
                // Tests the TabFocus bit, so StrongFocus qualifies while ClickFocus and NoFocus do
                // not. Labels and group boxes are passed over and the search goes on.
                if (!qobject_cast<QLabel*>(w) && !qobject_cast<QGroupBox*>(w) && (w->focusPolicy() & Qt::TabFocus))
                    buddy = w;
            }
            if (buddy) label->setBuddy(buddy);
            else label->setText(FwStripMnemonic(label->text()));
        }
    }

    // In a grid the item's attributes decide the place, with a missing span counting as 1. Other
    // layouts take widgets in call order, which is file order.
    static void AddToLayout(QLayout* l, const Node& item, QWidget* w, QLayout*)
    {
        if (auto* grid = qobject_cast<QGridLayout*>(l)) {
            const int row = item.Attr("row").toInt();
            const int col = item.Attr("column").toInt();
            const int rs = item.attrs.hasAttribute(QLatin1String("rowspan")) ? item.Attr("rowspan").toInt() : 1;
            const int cs = item.attrs.hasAttribute(QLatin1String("colspan")) ? item.Attr("colspan").toInt() : 1;
            grid->addWidget(w, row, col, rs, cs);
        } else {
            l->addWidget(w);
        }
    }
};

}  // namespace

bool FwHasMnemonic(const QString& text)
{
    // Stops one short of the end, so a trailing "&" with nothing to mark does not count. "A && B"
    // gives false, "A && &B" gives true.
    for (int i = 0; i + 1 < text.size(); i++) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] != QLatin1Char('&')) return true;
        i++;  // "&&" is one plain "&"
    }
    return false;
}

QString FwStripMnemonic(const QString& text)
{
    QString out;
    for (int i = 0; i < text.size(); i++) {
        // Skips the mark and copies what follows: "Save && &Exit" becomes "Save & Exit". A "&" at
        // the very end is kept.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) i++;
        out += text[i];
    }
    return out;
}

namespace {
// Separate from Factories though keyed by the same class names: that map makes the Qt widget, this
// one the CWnd object attached to it.
std::map<std::string, std::function<CWnd*()>>& ControlFactories()
{
    static std::map<std::string, std::function<CWnd*()>> m;
    return m;
}
}  // namespace

void FwRegisterDialogControlClass(const char* pszClassName, std::function<CWnd*()> factory)
{
    // Registering a name again replaces the earlier factory; a null name is ignored.
    if (pszClassName) ControlFactories()[pszClassName] = std::move(factory);
}

CWnd* FwNewRegisteredControl(QWidget* w)
{
    if (!w) return nullptr;
    auto it = ControlFactories().find(w->property("templateClass").toString().toStdString());
    // Each successful call runs the factory again, so asking twice for one widget makes two calls
    // to it.
    return it == ControlFactories().end() ? nullptr : it->second();
}

void FwRegisterDialogWidgetClass(const char* pszClassName, FwWidgetFactory factory)
{
    if (pszClassName) Factories()[pszClassName] = std::move(factory);
}

// On failure the returned form is null and controls is empty, so callers test form.
FwDialogForm FwBuildDialogFormFromBytes(const char* pData, UINT nSize, QWidget* parent, QString* pError)
{
    FwDialogForm out;
    std::unique_ptr<Node> root = Parse(QByteArray(pData, (int)nSize), pError);
    if (!root) return out;
    const Node* top = root->Child("widget");
    if (!top) {
        if (pError) *pError = QStringLiteral("no root widget");
        return out;
    }
    // The builder writes control entries straight into out, which outlives it.
    Builder b{&out};
    out.form = b.BuildWidget(*top, parent);
    b.SetBuddies();
    out.caption = out.form->windowTitle();
    return out;
}

FwDialogForm FwBuildDialogForm(UINT nID, QWidget* parent, QString* pError)
{
    UINT nSize = 0;
    HINSTANCE hModule = nullptr;
    const void* p = AfxFindResource("DIALOG", nID, &nSize, &hModule);
    if (!p) {
        if (pError) *pError = QStringLiteral("no dialog template %1 along the resource chain").arg(nID);
        return {};
    }
    FwDialogForm out = FwBuildDialogFormFromBytes((const char*)p, nSize, parent, pError);
    // Set even when the bytes did not parse, so a module here does not prove that a form was
    // built.
    out.hModule = hModule;
    return out;
}

QWidget* FwFindControl(QWidget* w, int nID)
{
    if (!w) return nullptr;
    const QVariant v = w->property("ctrlId");
    // The validity test matters for nID 0: a missing property converts to 0 and would otherwise
    // match a widget without an id.
    if (v.isValid() && v.toInt() == nID) return w;
    // Searches all descendants, not just direct children; with duplicate ids the first one found
    // is returned.
    for (QWidget* c : w->findChildren<QWidget*>()) {
        const QVariant cv = c->property("ctrlId");
        if (cv.isValid() && cv.toInt() == nID) return c;
    }
    return nullptr;
}
