#pragma once
// The two small style records of the chart parts and of the slope module's
// line styles. Neither has a runtime class or an archive form of its own:
// their owners store the fields.
#include "fw_object.h"
#include "fw_types.h"

#include "SkarvelExport.h"

// A line style: COLORREF colour, stipple factor and pattern, width.
class CSKARVEL_API CQVDrawStyle : public CObject
{
public:
    CQVDrawStyle() = default;
    CQVDrawStyle(const CQVDrawStyle& other) : CObject() { *this = other; }
    CQVDrawStyle& operator=(const CQVDrawStyle& other)
    {
        m_crColor = other.m_crColor;
        m_iStippleFactor = other.m_iStippleFactor;
        m_wStipplePattern = other.m_wStipplePattern;
        m_fWidth = other.m_fWidth;
        return *this;
    }

    COLORREF GetColor() const { return m_crColor; }
    void SetColor(COLORREF color) { m_crColor = color; }
    float GetWidth() const { return m_fWidth; }
    void SetWidth(float width) { m_fWidth = width; }
    int GetStippleFactor() const { return m_iStippleFactor; }
    WORD GetStipplePattern() const { return m_wStipplePattern; }
    void SetStipple(int factor, WORD pattern)
    {
        m_iStippleFactor = factor;
        m_wStipplePattern = pattern;
    }

    COLORREF m_crColor = 0x288228; // red 40, green 130, blue 40
    int m_iStippleFactor = 1;
    WORD m_wStipplePattern = 0xFFFF;
    float m_fWidth = 1.0f;
};

// A text style of labels and titles.
class CSKARVEL_API CQVTextStyle : public CObject
{
public:
    CQVTextStyle() = default;
    CQVTextStyle(const CQVTextStyle& other) : CObject() { *this = other; }
    CQVTextStyle& operator=(const CQVTextStyle& other)
    {
        m_dHeight = other.m_dHeight;
        m_crColor = other.m_crColor;
        m_dRotation = other.m_dRotation;
        m_bItalic = other.m_bItalic;
        m_iSpare = other.m_iSpare;
        return *this;
    }

    double m_dHeight = 6.0;
    COLORREF m_crColor = 0x288228;
    double m_dRotation = 0.0; // degrees; set to the axis direction at every drawing
    BOOL m_bItalic = 0;
    int m_iSpare = 0; // stored, never used
};
