/*
 * Each Serialize stores and loads its fields in the same fixed order, after its base class, and
 * the versionable classes record the schema they see while loading so that tests can compare it.
 */
#include "archive_fixture.h"

IMPLEMENT_SERIAL(CTestPoint, CObject, 1)
IMPLEMENT_SERIAL(CTestText, CObject, VERSIONABLE_SCHEMA | 3)
IMPLEMENT_SERIAL(CTestLabel, CTestText, VERSIONABLE_SCHEMA | 3)
IMPLEMENT_SERIAL(CTestNode, CObject, VERSIONABLE_SCHEMA | 5)
IMPLEMENT_DYNCREATE(CTestDynOnly, CObject)

void CTestPoint::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) ar << m_x << m_y;
    else ar >> m_x >> m_y;
}

void CTestText::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_strName << m_lExtra;
    } else {
        m_nSchema = ar.GetObjectSchema();
        m_nSecondCall = ar.GetObjectSchema();
        ar.SetObjectSchema(m_nSchema);  // put back for the derived class
        ar >> m_strName;
        // Data of schema 2 holds no such field, so m_lExtra keeps its initial -1.
        if (m_nSchema >= 3) ar >> m_lExtra;
    }
}

void CTestLabel::Serialize(CArchive& ar)
{
    CTestText::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_wFlags;
    } else {
        m_nLabelSchema = ar.GetObjectSchema();
        ar >> m_wFlags;
    }
}

void CTestNode::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_pChild;
    } else {
        ar >> m_pChild;
        // Asked only after the child has loaded, which shows whether nested loading disturbs this
        // object's schema.
        m_nSchemaAfterChild = ar.GetObjectSchema();
    }
}
