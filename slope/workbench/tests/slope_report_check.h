#pragma once
// Reading a written slope report back through an independent reader
// (Debian's python3-docx, by outside/word/tests/read_docx.py), for the
// workbench's and the host's roads of the report.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <QImage>

#include "QVShell.h"
#include "QVSlopeSurfaces.h"
#include "SkarvelGraphicData.h"

using qvtest::ShellOutput;

// The reader's lines for the report (its errors among them); *status the
// reader's exit status.
inline std::string ReadDocxReport(const std::string& report, int* status)
{
    return ShellOutput("/usr/bin/python3 " QV_SOURCE_DIR "/outside/word/tests/read_docx.py '" + report + "' 2>&1",
                       status);
}

// The line of the reader's output that starts with the prefix, or "".
inline std::string LineStarting(const std::string& out, const std::string& prefix)
{
    for (size_t at = 0; at < out.size();)
    {
        const size_t end = out.find('\n', at);
        const std::string line = out.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.compare(0, prefix.size(), prefix) == 0)
            return line;
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return std::string();
}

// The report of one run of a model with no reinforcement and no loads: its
// headings, a soil row naming each soil area, the parameters of a circular
// simplified-Bishop run, the factor of the most dangerous arc to four
// places, and one PNG picture.
inline void ExpectSlopeReport(const std::string& out, const CSkarvelGraphicData& gd, double fs)
{
    const auto has = [&](const std::string& text) { return out.find(text) != std::string::npos; };
    for (const char* heading : {"|边坡稳定分析—计算报告\n", "|1.土层属性\n", "|2.加筋结构(无)\n", "|3.坡面荷载(无)\n",
                                "|4.其它计算参数\n", "|5.计算结果\n", "|(1) 、最危险圆弧滑动面\n"})
        EXPECT_TRUE(has(heading)) << heading << "\n" << out;

    const std::string soils = LineStarting(out, "T|3x5|");
    ASSERT_FALSE(soils.empty()) << out;
    for (POSITION pos = gd.m_pSoilAreaList->GetHeadPosition(); pos;)
    {
        const CString name = gd.m_pSoilAreaList->GetNext(pos)->GetName();
        EXPECT_NE(soils.find("|" + std::string(name.GetString()) + "|"), std::string::npos) << name << "\n" << soils;
    }
    const std::string params = LineStarting(out, "T|4x4|");
    ASSERT_FALSE(params.empty()) << out;
    for (const char* cell : {"|圆弧滑动面|", "|简化毕肖普法|", "|是"})
        EXPECT_NE(params.find(cell), std::string::npos) << cell << "\n" << params;

    char factor[64];
    std::snprintf(factor, sizeof factor, "安全系数Fs = %.4lf\n", fs);
    EXPECT_TRUE(has(factor)) << factor << out;
    EXPECT_TRUE(has("I|1|image/png")) << out;
}

// The report's first picture as the document holds it, written to png on
// the way; a null image when it cannot be taken out.
inline QImage ReportPicture(const std::string& report, const std::string& png)
{
    int status = 0;
    ShellOutput("/usr/bin/python3 -c \"import sys, zipfile; open(sys.argv[2], 'wb').write(zipfile.ZipFile(sys.argv[1])"
                ".read('word/media/image1.png'))\" '" +
                    report + "' '" + png + "'",
                &status);
    return status == 0 ? QImage(QString::fromStdString(png)) : QImage();
}
