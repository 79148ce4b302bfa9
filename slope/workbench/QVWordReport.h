#pragma once
// CQVWordReport: the calculation report of a slope document, written through
// the Word layer: title and date, soil layers, reinforcements, surface loads,
// analysis parameters, the picture of the model and the factors of safety.
// It decides only what is written, in which order and with which settings.
#include <functional>

#include "fw_string.h"
#include "fw_types.h"

#include "SkarvelExport.h"

class CSkarvelDoc;
class WordInterface;

enum
{
    IDS_SKARVEL_REPORT_FAILED = 950 // "无法写入计算报告：%s！"
};

// A local time as the report prints it.
struct SkarvelReportTime
{
    int nYear, nMonth, nDay, nHour, nMinute, nSecond;
};

class CSKARVEL_API CQVWordReport
{
public:
    CQVWordReport();
    virtual ~CQVWordReport();

    // Writes the report to "Report.docx" in drive C's folder. TRUE when the
    // file was written whole; the picture file is removed in every case.
    BOOL WriteReport();
    // The same through a given interface (tests record what is asked).
    BOOL WriteReport(WordInterface& word, const CString& path);

    // Where the report goes: "Report.docx" beside what "C:\Report.doc" names.
    static CString ReportPath();
    // The clock the date line reads; the local time unless a test sets one.
    static std::function<SkarvelReportTime()> s_Clock;
    // Hands the written report to the desktop (ShellExecute "open" unless a
    // test sets its own); above 32 when a program took it.
    static std::function<HINSTANCE(const CString& path)> s_Open;

    CSkarvelDoc* m_pDoc; // not owned
};

// The method names of the report and the result pages, one table for both:
// 0 Bishop, 1 Swedish, 2 thrust, 3 Janbu, 6 plane sliding; "" for any other.
CSKARVEL_API CString SkarvelMethodName(int method);
