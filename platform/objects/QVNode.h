#pragma once
// CQVNode: a node of the finite-element model (class id 101). Nodes are
// known by their node number, not by their object id: elements and boundary
// conditions refer to them by number.
#include "QVDrwGeneral.h"

enum
{
    IDS_QV_NODE = 42131,       // "结点"
    IDS_QV_QS_NODE_NUM = 42132 // "结点号"
};

class VORLANE_API CQVNode : public CQVDrwGeneral
{
    DECLARE_SERIAL(CQVNode)

public:
    CQVNode();
    CQVNode(const CQVNode& other);
    CQVNode& operator=(const CQVNode& other);

    // ---------------------------------------------------------------- overrides, in the base's slot order
    ~CQVNode() override;
    void Serialize(CArchive& ar) override;
    CQVDrwGeneral* Copy() const override;
    int GetClassID() const override;
    void GetClassNameA(CString& out) const override;
    int GetImageIndex() const override;
    BOOL CanHasBoundary() const override;
    BOOL IsFEMObject() const override;
    void CalcBoundingBox(const tagQVDRAWSETTING& settings) override;
    void Draw(const tagQVDRAWSETTING& settings) override;
    void GDI_Draw(const tagQVDRAWSETTING& settings) override;
    double Snap(const tagQVDRAWSETTING& settings, int mode, const QVPoint2<double>& p,
                QVPoint2<double>* out) override;
    BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p) override;
    BOOL GetTipText(const tagQVDRAWSETTING& settings, CString* text) override;
    void PrepareQuickSelectItem(tagQV_QS_ITEM& family) override;
    BOOL QuickSelect(const tagQV_QS_SELECTED_ITEM* query) override;

    // ---------------------------------------------------------------- own virtual operations, after the base's hundred
    virtual const QVPoint2<double>& GetPosition() const;
    virtual int GetNodeNum() const;
    virtual int get_id() const;
    virtual void SetPosition(const QVPoint2<double>& p);
    virtual void SetNodeNum(int number);

    // The marker size in pixels, shared by every node.
    static float GetSize();
    static void SetSize(float size);
    static void ShowNodeNumber(int show);

    static float m_fSize;
    static int m_bShowNodeNumber;
    static int m_nImage;
    static int m_iClassID;

protected:
    QVPoint2<double> m_ptPosition;
    int m_iNodeNum;
};
