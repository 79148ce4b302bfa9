/*
 * Holds the drawing layers as an ordered list that owns its elements, and copies, searches and
 * serialises them. The manager creates each layer on the heap and destroys it when the layer is
 * deleted, the list is reloaded or assigned over, or the manager goes away, so a layer pointer
 * handed out by a lookup is good only until then. Lookups walk the list from the head, by position
 * or by name.
 */
#include "QVLayer.h"
#include "QVOwnedRead.h"

IMPLEMENT_SERIAL(CQVLayer, CObject, 0)
IMPLEMENT_SERIAL(CQVLayerManager, CObject, 0)

// ---------------------------------------------------------------- CQVLayer

CQVLayer::CQVLayer() : m_crColor(RGB(255, 255, 255)), m_bLayerOn(1) {}

CQVLayer::CQVLayer(const CString& strName, int bLayerOn, COLORREF crColor, const CString& strLineType)
    : m_crColor(crColor), m_bLayerOn(bLayerOn), m_strName(strName), m_strLineType(strLineType)
{
}

// The base is default-constructed because CObject offers no usable copy constructor; only the four
// layer fields are carried over.
CQVLayer::CQVLayer(const CQVLayer& other)
    : CObject(),
      m_crColor(other.m_crColor),
      m_bLayerOn(other.m_bLayerOn),
      m_strName(other.m_strName),
      m_strLineType(other.m_strLineType)
{
}

CQVLayer& CQVLayer::operator=(const CQVLayer& other)
{
    m_crColor = other.m_crColor;
    m_bLayerOn = other.m_bLayerOn;
    m_strName = other.m_strName;
    m_strLineType = other.m_strLineType;
    return *this;
}

CQVLayer::~CQVLayer() = default;

void CQVLayer::GetColor(float* pRGB) const
{
    pRGB[0] = GetRValue(m_crColor) / 255.0f;
    pRGB[1] = GetGValue(m_crColor) / 255.0f;
    pRGB[2] = GetBValue(m_crColor) / 255.0f;
}

void CQVLayer::SetColor(const float* pRGB)
{
    // Channels are expected in 0 to 1; 0.5 gives 127.5 and is stored as 127.
    m_crColor = RGB((BYTE)(pRGB[0] * 255.0f), (BYTE)(pRGB[1] * 255.0f), (BYTE)(pRGB[2] * 255.0f));
}

void CQVLayer::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        // The order written here is the file format and must match the read below: visibility,
        // colour, line type, name.
        ar << (LONG)m_bLayerOn << (DWORD)m_crColor << m_strLineType << m_strName;
    } else {
        LONG bOn = 0;
        DWORD cr = 0;
        ar >> bOn >> cr >> m_strLineType >> m_strName;
        m_bLayerOn = (int)bOn;
        m_crColor = (COLORREF)cr;
    }
}

// --------------------------------------------------------- CQVLayerManager

CQVLayerManager::CQVLayerManager() : m_LayerList(10) {}

CQVLayerManager::CQVLayerManager(const CQVLayerManager& other) : CObject(), m_LayerList(10)
{
    *this = other;
}

CQVLayerManager& CQVLayerManager::operator=(const CQVLayerManager& other)
{
    // Without this test, assigning a manager to itself would destroy the very layers about to be
    // copied.
    if (&other == this) return *this;
    DeleteContents();
    POSITION pos = other.m_LayerList.GetHeadPosition();
    while (pos) m_LayerList.AddTail(new CQVLayer(*other.m_LayerList.GetNext(pos)));
    return *this;
}

CQVLayerManager::~CQVLayerManager()
{
    // Inside a destructor the virtual call stays at this class, so an override in a derived class
    // does not run here.
    DeleteContents();
}

void CQVLayerManager::DeleteContents()
{
    while (!m_LayerList.IsEmpty()) delete m_LayerList.RemoveHead();
}

void CQVLayerManager::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        m_LayerList.Serialize(ar);
        return;
    }
    DeleteContents();
    // Each element must be a layer of its own: anything else (another class,
    // a back reference to a layer already in the list) would leave the list
    // owning a stranger or one layer twice.
    DWORD n = ar.ReadCount();
    while (n--) {
        CQVLayer* pLayer = QVReadOwned<CQVLayer>(ar, RUNTIME_CLASS(CQVLayer));
        // Skipped entries still use up the count, so later layers move down: with a null second
        // entry, the stored third layer loads at index 1.
        if (!pLayer) continue;  // a null entry holds no layer
        m_LayerList.AddTail(pLayer);
    }
}

int CQVLayerManager::GetNumLayers() const
{
    return m_LayerList.GetCount();
}

CQVLayer* CQVLayerManager::GetLayer(int index) const
{
    POSITION pos = m_LayerList.FindIndex(index);
    return pos ? m_LayerList.GetAt(pos) : NULL;
}

CQVLayer* CQVLayerManager::GetLayer(const CString& strName) const
{
    POSITION pos = m_LayerList.GetHeadPosition();
    while (pos) {
        CQVLayer* p = m_LayerList.GetNext(pos);
        if (p->m_strName == strName) return p;
    }
    return NULL;
}

CQVLayer* CQVLayerManager::AddLayer(const CString& strName, int bLayerOn, COLORREF crColor)
{
    CQVLayer* p = new CQVLayer(strName, bLayerOn, crColor, CString());
    m_LayerList.AddTail(p);
    return p;
}

BOOL CQVLayerManager::DeleteLayer(const CString& strName)
{
    CQVLayer* p = GetLayer(strName);
    return p ? DeleteLayer(p) : FALSE;
}

BOOL CQVLayerManager::DeleteLayer(CQVLayer* pLayer)
{
    if (!pLayer) return FALSE;
    // The list is searched by pointer value before anything is dereferenced, so a layer of another
    // manager is left alone.
    POSITION pos = m_LayerList.Find(pLayer);
    if (!pos) return FALSE;
    m_LayerList.RemoveAt(pos);
    delete pLayer;
    return TRUE;
}
