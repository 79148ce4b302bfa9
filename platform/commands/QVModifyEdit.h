#pragma once
// The modify commands that change no geometry.
//
// Erase, hide, excavate and properties act on the selection: with objects
// selected before the command starts they act at once and Init answers 0
// (the view does not install them); otherwise clicks pick objects and an
// empty Enter acts on them and ends the command.
//
//   erase      "选择要删除的对象:"      picks --Enter--> DoDelete   (hook code 0)
//   hide       "选择要隐藏的对象:"      picks --Enter--> DoHide     (hook code 8)
//   excavate   "指定要挖去的对象:"      picks --Enter--> DoExcavate (hook code 7)
//   properties "选择要修改属性的对象:"  picks --Enter--> DoModify   (code 10 through
//                                                          the document's OnPropertyChanged)
//   unhide     "取消隐藏[所有对象All/选中的对象Selected]<Selected>:"
//              "all" | "selected" | Enter --> DoUnHide (hook code 9)
//
// Locked objects are never erased; an object the hook refuses stays as it
// was (and stays selected).

#include "QVAction.h"
#include "QVDrwGeneral.h"

class VORLANE_API CQVModifyDeleteAction : public CQVAction
{
    DECLARE_DYNAMIC(CQVModifyDeleteAction)

public:
    CQVModifyDeleteAction();
    virtual ~CQVModifyDeleteAction();

    virtual int Init(CQVView* pView, CQVAction* pPrev);
    virtual void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt);

protected:
    virtual void OnDefault();

public:
    void DoDelete();
};

class VORLANE_API CQVModifyHideAction : public CQVAction
{
    DECLARE_DYNAMIC(CQVModifyHideAction)

public:
    CQVModifyHideAction();
    virtual ~CQVModifyHideAction();

    virtual int Init(CQVView* pView, CQVAction* pPrev);
    virtual void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt);

protected:
    virtual void OnDefault();

public:
    void DoHide();
};

class VORLANE_API CQVModifyUnhideAction : public CQVAction
{
    DECLARE_DYNAMIC(CQVModifyUnhideAction)

public:
    CQVModifyUnhideAction();
    virtual ~CQVModifyUnhideAction();

    virtual int Init(CQVView* pView, CQVAction* pPrev);
    virtual void OnInput(const CString& str);

protected:
    virtual void OnDefault();

public:
    // all: every object of the draw list, else the selected ones.
    void DoUnHide(int all);
};

class VORLANE_API CQVModifyExcavateAction : public CQVAction
{
    DECLARE_DYNAMIC(CQVModifyExcavateAction)

public:
    CQVModifyExcavateAction();
    virtual ~CQVModifyExcavateAction();

    virtual int Init(CQVView* pView, CQVAction* pPrev);
    virtual void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt);

protected:
    virtual void OnDefault();

public:
    void DoExcavate();
};

class VORLANE_API CQVModifyPropsAction : public CQVAction
{
    DECLARE_DYNAMIC(CQVModifyPropsAction)

public:
    CQVModifyPropsAction();
    virtual ~CQVModifyPropsAction();

    virtual int Init(CQVView* pView, CQVAction* pPrev);
    virtual void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt);

protected:
    virtual void OnDefault();

public:
    void DoModify();
    void ModifySingleObject(CQVDrwGeneral* pObj);
    // TRUE when every object of the list is of one run-time class.
    BOOL CheckObjectsOfSingleClass(CQVDrwList* pList);
    // The first object of the list runs the sheet for the whole list.
    void ModifyMultiObjectsOfSingleClass(CQVDrwList* pList);
    // A plain base object runs the sheet: the common properties only.
    void ModifyMultiObjectsOfMultiClass(CQVDrwList* pList);

protected:
    // The document's drawing settings with this command's view.
    tagQVDRAWSETTING SheetSettings() const;
};
