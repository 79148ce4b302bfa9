// A library loaded with dlopen by test_object.cpp: its serial class registers
// in FrameworkCore's one registry while the library is loaded, and leaves it
// when the library is unloaded.

#include "fw_core.h"

class CPluginShape : public CObject {
    DECLARE_SERIAL(CPluginShape)
public:
    virtual void Serialize(CArchive& ar)
    {
        CObject::Serialize(ar);
        if (ar.IsStoring()) ar << m_x << m_y;
        else ar >> m_x >> m_y;
    }
    LONG m_x = 0, m_y = 0;
};

IMPLEMENT_SERIAL(CPluginShape, CObject, 2)

extern "C" __attribute__((visibility("default"))) LONG PluginShapeY(CObject* p)
{
    CPluginShape* s = DYNAMIC_DOWNCAST(CPluginShape, p);
    return s ? s->m_y : -1;
}
