#pragma once
// Layers of a document.
//
// Every drawing object names its layer; the document keeps its layers in a
// CQVLayerManager. The index of a layer is its position in the manager's
// list, and the document's current layer is such an index. Both classes are
// serialisable with plain schema 0; a layer is stored as visibility (int),
// colour (DWORD), line-type name, name; the manager as its list of layers
// (count, then each layer by object reference).

#include "fw_core.h"

#include "VorlaneExport.h"

class VORLANE_API CQVLayer : public CObject
{
    DECLARE_SERIAL(CQVLayer)
public:
    CQVLayer();
    CQVLayer(const CString& strName, int bLayerOn, COLORREF crColor, const CString& strLineType);
    CQVLayer(const CQVLayer& other);
    CQVLayer& operator=(const CQVLayer& other);
    virtual ~CQVLayer();

    virtual void Serialize(CArchive& ar);

    CString GetName() const { return m_strName; }
    CString GetLinetype() const { return m_strLineType; }
    COLORREF GetColor() const { return m_crColor; }
    // red, green, blue as byte / 255
    void GetColor(float* pRGB) const;
    int IsLayerOn() const { return m_bLayerOn; }

    void SetName(const CString& strName) { m_strName = strName; }
    void SetLineType(const CString& strLineType) { m_strLineType = strLineType; }
    void SetLayerOn(int bLayerOn) { m_bLayerOn = bLayerOn; }
    void SetColor(COLORREF crColor) { m_crColor = crColor; }
    // each channel times 255, truncated
    void SetColor(const float* pRGB);

protected:
    friend class CQVLayerManager;

    COLORREF m_crColor;     // objects coloured by layer take it
    int m_bLayerOn;         // layer visible
    CString m_strName;      // objects refer to their layer by this name
    CString m_strLineType;  // stored, not interpreted by the platform
};

class VORLANE_API CQVLayerManager : public CObject
{
    DECLARE_SERIAL(CQVLayerManager)
public:
    CQVLayerManager();
    // A deep copy: a new copy of every layer, in order.
    CQVLayerManager(const CQVLayerManager& other);
    CQVLayerManager& operator=(const CQVLayerManager& other);
    virtual ~CQVLayerManager();

    // Loading first destroys every layer, so exactly the stored layers remain.
    virtual void Serialize(CArchive& ar);
    // Removes and destroys every layer.
    virtual void DeleteContents();

    int GetNumLayers() const;
    // The layer at that position, or NULL.
    CQVLayer* GetLayer(int index) const;
    // The first layer of exactly that name (byte-wise, case-sensitive), or NULL.
    CQVLayer* GetLayer(const CString& strName) const;
    // Appends a new layer with an empty line type; a name already present is accepted.
    CQVLayer* AddLayer(const CString& strName, int bLayerOn, COLORREF crColor);
    // Deletes the first layer of that name; FALSE when there is none.
    BOOL DeleteLayer(const CString& strName);
    // Removes the layer from the list and destroys it; FALSE when it is not in the list.
    BOOL DeleteLayer(CQVLayer* pLayer);

protected:
    CTypedPtrList<CObList, CQVLayer*> m_LayerList;  // owns its layers
};
